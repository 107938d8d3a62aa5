#pragma once
// The backup and the restore of the program's own database, each under its wait window while the
// engine works, with the database and the account of the main connection; and, at start, the
// clearing of what a backup or a restore cut short left behind.

#include <QString>

// The name of this program's backups of that database before their moment: the database file's
// name cut before its first dot, and the version ("RAVOZEZU-2024-Update-3.08").
QString PrefixeSauvegarde(const QString& CheminBase);

// Backs the database up into that folder; the backup's file name (no folder) when it was written,
// an empty text otherwise.
QString SauvegarderBaseProgramme(const QString& Dossier, const QString& TexteAttente);

enum class TResultatRestauration {
    Restauree,
    BaseOccupee, // refused: another program or workstation uses the database
    Echec,
};

// Puts that backup file in place of the database (rebuilt beside it, checked, then swapped);
// the database stays as it was unless it says Restauree.
TResultatRestauration RestaurerBaseProgramme(const QString& Fichier, const QString& TexteAttente);

// Gives back the database that a restore cut short had set aside and removes the files that
// backups and restores cut short left beside the database, in the backups folder of the settings
// and in the data folder. Called at start once this program is the only one running.
void NettoyerTravauxInterrompus();
