#pragma once
// The routes of the scripted HTTPS server answering as the URSSAF service, and one of its answers.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

inline const QString RouteJeton = QStringLiteral("POST /api/oauth/v1/token");
inline const QString RouteDemande = QStringLiteral("POST /atp/v1/tiersPrestations/demandePaiement");
inline const QString RouteRecherche = QStringLiteral("POST /atp/v1/tiersPrestations/demandePaiement/rechercher");

// An answer of the script: its status and its body, JSON or a text sent as it is.
inline QJsonObject Reponse(int Statut, const QJsonValue& Corps)
{
    return QJsonObject{{QStringLiteral("statut"), Statut}, {QStringLiteral("corps"), Corps}};
}
