#pragma once
// The backup and the restore of the program's own database, each under its wait window while the
// engine works, with the database and the account of the main connection.

#include <QString>

// Backs the database up into that folder; the backup's file name (no folder) when it was written,
// an empty text otherwise.
QString SauvegarderBaseProgramme(const QString& Dossier, const QString& TexteAttente);

// Puts that backup file in place of the database (rebuilt beside it, then swapped); true when it did.
bool RestaurerBaseProgramme(const QString& Fichier, const QString& TexteAttente);
