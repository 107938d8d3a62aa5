#pragma once
// The add-on's clients on a company's database, and the URSSAF service played by a scripted
// HTTPS server of 127.0.0.1 whose certificate the add-on trusts.

#include "ComplementFixture.h"
#include "ServeursHttp.h"
#include "ServiceUrssaf.h"

#include <QJsonArray>
#include <QJsonObject>

inline const QString RouteJeton = QStringLiteral("POST /api/oauth/v1/token");
inline const QString RouteInscription = QStringLiteral("POST /atp/v1/tiersPrestations/particulier");
inline const QString RouteStatut = QStringLiteral("GET /atp/v1/tiersPrestations/particulier");

struct ClientsFixture : ComplementFixture {
    void TearDown() override;

    // The service of that server, as the settings name it.
    TServiceUrssaf Service(const ServeurScripte& Serveur);
    // A customer and its registration record: first names, usage name, URSSAF identifier (none
    // when empty) and account state (none when empty).
    void client(const QString& Code, const QString& Prenoms, const QString& Nom, const QString& Id, const QString& Etat);
    // The company's URSSAF credentials, the secret stored protected.
    void identifiants();
    // A column of the client's registration record.
    QVariant cliSap(const QString& Code, const char* Colonne);

    // One scripted answer, and the routes that give it (the last one again and again).
    static QJsonObject Reponse(int Statut, const QJsonValue& Corps, const QString& Texte = QString());
    static QJsonObject Routes(const QString& Route, const QJsonObject& Reponse_) { return {{Route, QJsonArray{Reponse_}}}; }
};

// A log's text as the add-on wrote it.
QString TexteJournal(const QString& Fichier);
