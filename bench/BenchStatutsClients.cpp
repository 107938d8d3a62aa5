// The refresh of the account states of 500 registered clients, one call each to the URSSAF service
// played by the tests' scripted HTTPS server on 127.0.0.1, each answer written on its client.
#include "AppSettings.h"
#include "BaseBench.h"
#include "ComplementBench.h"
#include "MBaseFactDevComplement.h"
#include "ServeursHttp.h"
#include "StatutClient.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int nombreClients = Volume(500, 20);

struct Base {
    TBaseBench base;
    std::unique_ptr<Complement::TMdBaseFactDev> complement;
    std::unique_ptr<ServeurScripte> service;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        TDatabase& db = base.Module().VaDovuzADO;
        db.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE C VARCHAR(7); BEGIN "
                                  "WHILE (:I <= %1) DO BEGIN "
                                  "C = 'CL' || LPAD(:I, 5, '0'); "
                                  "INSERT INTO CLIENT (CLI_CODE, CLI_RAISOC) VALUES (:C, 'Client ' || :I); "
                                  "INSERT INTO CLI_SAP (CLI_CODE, ID_CLIENT_URSSAF, STATUT_DP, ACTIF, PRENOMS, NOMUSAGE) "
                                  "VALUES (:C, 'urssaf-' || :I, 'KO', 'T', 'Marie', 'DURAND'); "
                                  "I = :I + 1; END END")
                       .arg(nombreClients));
        complement = LierComplement(db);
        // One answer per client, in the order the clients are asked (their codes).
        QJsonArray reponses;
        for (int i = 1; i <= nombreClients; ++i) {
            const QJsonObject actif{{QStringLiteral("idClient"), QStringLiteral("urssaf-%1").arg(i)},
                {QStringLiteral("statut"),
                    QJsonObject{{QStringLiteral("etat"), QStringLiteral("OK")}, {QStringLiteral("code"), QStringLiteral("ACTIF")},
                        {QStringLiteral("description"), QStringLiteral("Compte activé le 12/03/2023 10:15:20")}}}};
            reponses.append(QJsonObject{{QStringLiteral("statut"), 200}, {QStringLiteral("corps"), actif}});
        }
        service = std::make_unique<ServeurScripte>(QJsonObject{{QStringLiteral("GET /atp/v1/tiersPrestations/particulier"), reponses}});
        OuvrirRegistre()->setValue(QStringLiteral("Installation/CertificatsApi"), service->certificat());
        OuvrirRegistre()->setValue(QStringLiteral("Installation/ServiceUrssaf"), service->adresse());
        return true;
    }
};

int ValeurEntiere(const QString& Select)
{
    TQuery requete;
    requete.SetDatabase(&Complement::MdBaseFactDev->VaDovuzADO);
    requete.SetSQL(Select);
    requete.Open();
    return requete.Fields(0).AsInteger();
}

void MiseAJourStatutsClients(benchmark::State& state)
{
    const TServiceUrssaf urssaf = ServiceUrssaf();
    int changements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        xCompteurMajCompte = 0;
        const TJournalUrssaf journal(LogMajStatutClient);
        state.ResumeTiming();
        MajStatutsClients(false, urssaf, QStringLiteral("jeton"), journal);
        changements = xCompteurMajCompte;
    }
    state.SetLabel("objectif < 10 s");
    // The scripted answers are played once: one run.
    if (changements != nombreClients
        || ValeurEntiere(QStringLiteral("SELECT COUNT(*) FROM CLI_SAP WHERE STATUT_DP = 'OK' AND DATE_DP = '2023-03-12 10:15:20'")) != nombreClients)
        state.SkipWithError("nombre de changements inattendu");
}

BENCHMARK(MiseAJourStatutsClients)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Base donnees;
    return LancerBenchmarks(argc, argv, [&] { return donnees.Ouvrir(); });
}
