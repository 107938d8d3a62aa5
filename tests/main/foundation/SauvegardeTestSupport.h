#pragma once
// What the tests of the backups, restores and update check share: a HOME with the database and
// the base module on it, the wait window as the user would see it, gbak and a Python HTTP server.

#include "MBaseFactDev.h"
#include "ScriptedMessages.h"
#include "TestHome.h"
#include "UClasses.h"
#include "UClassesParam.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Records each wait window shown: its text and whether the hourglass was on at that time.
class AttenteEnregistree : public AttenteHandler {
public:
    AttenteEnregistree() { SetAttenteHandler(this); }
    ~AttenteEnregistree() override { SetAttenteHandler(nullptr); }

    void Afficher(const QString& Texte) override;
    void Masquer() override { visible = false; }

    QStringList textes;
    bool sablier = true; // the hourglass was on at every showing
    bool visible = false;
};

// The template database in a fresh HOME, the base module connected to it, a row of general
// parameters and the backup folder HOME/Sauvegardes/ in the settings.
class BaseSauvegarde : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString dossierSauvegarde() const { return home.path() + QStringLiteral("/Sauvegardes/"); }
    QString cheminBase() const;
    QVariant valeur(const QString& sql) const;
    void executer(const QString& sql, const std::vector<std::pair<QString, QVariant>>& params = {}) const;
    // The backups folder's .fbk files.
    QStringList fichiersSauvegarde() const;

    TestHome home;
    ScriptedMessages messages;
    AttenteEnregistree attente;
    std::unique_ptr<TMdBaseFactDev> module;
    std::unique_ptr<TParamGeneraux> param;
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

// Python's HTTP server on 127.0.0.1, serving the folder, on a port it chose itself; HTTPS with a
// self-signed certificate of its own when asked.
class ServeurHttp {
public:
    explicit ServeurHttp(const QString& dossier, bool tls = false);
    ~ServeurHttp();
    QString adresse() const { return QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? QStringLiteral("https") : QStringLiteral("http")).arg(port_); }

private:
    QTemporaryDir certificat_;
    QProcess process_;
    bool tls_;
    int port_ = 0;
};
