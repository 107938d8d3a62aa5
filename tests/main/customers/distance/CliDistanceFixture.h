#pragma once
// The distance window on a company opened the program's way, in Nantes, against a fake routing
// service of this machine: customers with their delivery rows, the service's canned answers by
// destination, and the run's log read back.

#include "OpenedCompanyFixture.h"
#include "ServeursHttp.h"

#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <memory>
#include <vector>

class TFrmCliDistance;

// One route of a directions answer: its first leg's metres and duration text.
struct RouteFactice {
    int metres;
    const char* duree;
};

struct CliDistanceFixture : OpenedCompanyFixture {
    void lignesDeDepart() override;
    void SetUp() override;
    void TearDown() override;

    static const QString Depart;

    // A customer and its delivery row at that address, never computed.
    void client(const QString& Code, const QString& Rue, const QString& CodePostal = QStringLiteral("44300"),
        const QString& Ville = QStringLiteral("NANTES"));
    // The arrival address the window asks for a customer made by client().
    static QString arrivee(const QString& Rue, const QString& CodePostal = QStringLiteral("44300"), const QString& Ville = QStringLiteral("NANTES"));

    // Directions answers.
    static QJsonObject routes(const std::vector<RouteFactice>& Routes);
    static QJsonObject statut(const QString& Statut);
    static QJsonObject reponse(const QJsonValue& Corps, int Statut = 200);
    // The service answering each destination (or address, for the geocoder) with its list.
    void servir(const QJsonObject& Itineraires, const QJsonObject& Lieux = {});
    // The window opened as the menu opens it, Action run on it (Lancer clicked by default), closed.
    void executer(const std::function<void(TFrmCliDistance&)>& Action = {});
    // The log of the run started at the fixed time, line by line; the date-time of each result line
    // cut off.
    QStringList journal();
    // CLI_KMS, CLI_TEMPS_TRAJET, CLI_LAT and CLI_LONG of the customer's delivery row, "|"-joined.
    QString ligne(const QString& Code);

    std::unique_ptr<ServeurReponses> serveur;
};
