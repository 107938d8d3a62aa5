#pragma once
// What the tests of the backups, restores and update check share: the parameters fixture with a
// row of general parameters and the backup folder HOME/Sauvegardes/ in the settings, the wait
// window as the user would see it, the system's gbak and backups that are none of ours.

#include "AttenteEnregistree.h"
#include "ParametersFixture.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <string>
#include <vector>

class BaseSauvegarde : public ParametersFixture {
protected:
    void lignesDeDepart() override;

    QString dossierSauvegarde() const { return home.path() + QStringLiteral("/Sauvegardes/"); }
    QString cheminBase() const;
    // What is committed, read and written through a connection of its own: a restore replaces the
    // file under the module's connection.
    QVariant valeur(const QString& sql) const;
    void executer(const QString& sql, const ParametresSql& params = {}) const;
    // The backups folder's .fbk files.
    QStringList fichiersSauvegarde() const;

    AttenteEnregistree attente;
};

// Restores the backup with the system's gbak into a new file; the rows of a query on it.
QStringList RestaurerParGbak(const QString& sauvegarde, const QString& cible, const QString& sql);

// A file that is no whole backup of a database of this program, and what it is.
struct SauvegardeInvalide {
    std::string cas;
    QString fichier; // its full path
};
// Made in that folder from a good backup: that backup cut at 1 %, 50 % and 99 % of its length, a
// backup of another Firebird database (a table of its own), a text file and an empty file.
std::vector<SauvegardeInvalide> SauvegardesInvalides(const QString& bonne, const QString& dossier);

// The files beside that database that a restore leaves while it works (the restored file, the
// database set aside).
QStringList RestesDeRestauration(const QString& cheminBase);
