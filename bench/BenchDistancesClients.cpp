// The road distances of 1,000 customers against a routing service of this machine that answers
// two routes to every destination at once: the whole run of the distance window (requests, rows
// written one transaction each, log), beside the service's own time for the same requests.
#include "AppSettings.h"
#include "BaseBench.h"
#include "ClientCartographie.h"
#include "FCliDistance.h"
#include "Horloge.h"
#include "Messages.h"
#include "ReponsesBench.h"
#include "ServeursHttp.h"

#include <QJsonArray>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

// The SQL that creates the customers, the request loop and the final check all use this count, so
// they agree whatever Volume returns.
const int Clients = Volume(1000, 20);

QJsonObject Reponse(const QJsonObject& Corps)
{
    return {{QStringLiteral("statut"), 200}, {QStringLiteral("corps"), Corps}};
}

// Only the distance and the duration text vary between routes. The numeric duration stays at 600
// for both, so code that compares that value sees no difference between them.
QJsonObject Route(int Metres, const char* Duree)
{
    return {
        {QStringLiteral("legs"),
            QJsonArray{QJsonObject{{QStringLiteral("distance"), QJsonObject{{QStringLiteral("value"), Metres}, {QStringLiteral("text"), QString()}}},
                {QStringLiteral("duration"), QJsonObject{{QStringLiteral("value"), 600}, {QStringLiteral("text"), QString::fromLatin1(Duree)}}}}}},
        {QStringLiteral("overview_polyline"), QJsonObject{{QStringLiteral("points"), QStringLiteral("cjd_HnwoHo}@_|B")}}}};
}

struct Donnees {
    TBaseBench base;
    TParametresBench parametres;
    // Created in Ouvrir because it needs the prepared answers. It has to live through all the
    // runs, since both benchmarks send their requests to it.
    std::unique_ptr<ServeurReponses> service;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        TDatabase& bd = base.Module().VaDovuzADO;
        // The company's address is the starting point of the routes. It matches the departure text
        // that Service sends, so both benchmarks ask for comparable routes.
        bd.ExecSQL(QStringLiteral(
            "INSERT INTO ENTREPRISE (ENT_RAISOC, ENT_ADR1, ENT_CP, ENT_VILLE) VALUES ('Essai', '2 rue Crébillon', '44000', 'NANTES')"));
        // One block executed by the server creates all the customers and their addresses. Customer
        // 7 becomes CL00007 at "7 rue Paré 44300 NANTES", the same text that Service builds for i
        // = 7.
        bd.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE C VARCHAR(7); BEGIN "
                                  "WHILE (:I <= %1) DO BEGIN "
                                  "C = 'CL' || LPAD(:I, 5, '0'); "
                                  "INSERT INTO CLIENT (CLI_CODE, CLI_RAISOC) VALUES (:C, 'Client ' || :I); "
                                  "INSERT INTO CLI_ADR (CLI_CODE, CLI_ADR1, CLI_CP, CLI_VILLE) VALUES (:C, :I || ' rue Paré', '44300', 'NANTES'); "
                                  "I = :I + 1; END END")
                       .arg(Clients));
        parametres.Lire();
        // The first route is longer but quicker (12,400 m, 15 min), the second shorter but slower
        // (11,900 m, 17 min). Calcul counts the rows at 11.9 km, so it expects the second one to
        // be kept.
        const QJsonObject deuxRoutes = Reponse(QJsonObject{{QStringLiteral("status"), QStringLiteral("OK")},
            {QStringLiteral("routes"), QJsonArray{Route(12400, "15 min"), Route(11900, "17 min")}}});
        // Geocoding finds no place, yet the HTTP status is still 200: the absence of a result is
        // told by the body alone.
        const QJsonObject aucunLieu
            = Reponse(QJsonObject{{QStringLiteral("status"), QStringLiteral("ZERO_RESULTS")}, {QStringLiteral("results"), QJsonArray{}}});
        service = std::make_unique<ServeurReponses>(
            QJsonObject{{QStringLiteral("/maps/api/directions/json"), QJsonObject{{QStringLiteral("*"), QJsonArray{deuxRoutes}}}},
                {QStringLiteral("/maps/api/geocode/json"), QJsonObject{{QStringLiteral("*"), QJsonArray{aucunLieu}}}}});
        // The address exists only once the service has been created, and it must be in the
        // settings before a benchmark asks for a map client.
        OuvrirRegistre()->setValue(QStringLiteral("Installation/ServiceCartes"), service->adresse());
        return true;
    }
};

// Benchmark functions receive only their state, so main leaves the data here before the runs
// start.
Donnees* donnees_ = nullptr;

// What the service alone takes: the same two requests per customer, nothing else.
void Service(benchmark::State& state)
{
    const auto client = CreerClientCartographie();
    for (auto _ : state)
        for (int i = 1; i <= Clients; ++i) {
            const QString arrivee = QStringLiteral("%1 rue Paré 44300 NANTES").arg(i);
            benchmark::DoNotOptimize(client->Itineraires(QStringLiteral("2 rue Crébillon 44000 NANTES"), arrivee));
            benchmark::DoNotOptimize(client->Geocoder(arrivee));
        }
    state.SetLabel("temps propre du service factice, à ajouter à l'objectif du calcul");
}

void Calcul(benchmark::State& state)
{
    TReponsesBench reponses;
    // The previous handler is put back after the loop, because reponses is local and the global
    // handler must not point to it once this function returns.
    MessageHandler* avant = CurrentMessageHandler();
    SetMessageHandler(&reponses);
    int calcules = 0;
    for (auto _ : state) {
        TFrmCliDistance fenetre;
        fenetre.BtnLancerClick();
        state.PauseTiming();
        // This untimed update does two jobs: its row count tells how many customers received 11.9
        // km, and setting them back to 0 gives the next iteration the same starting state.
        calcules = donnees_->base.Module().VaDovuzADO.ExecSQL(QStringLiteral("UPDATE CLI_ADR SET CLI_KMS = 0 WHERE CLI_KMS = 11.9"));
        state.ResumeTiming();
    }
    SetMessageHandler(avant);
    // A customer left without a distance, or given the 12.4 km route, lowers the count and fails
    // the benchmark, so a fast but incomplete run is not reported as a success.
    if (calcules != Clients || !reponses.erreur.isEmpty())
        state.SkipWithError(QStringLiteral("%1 clients calculés sur %2 %3").arg(calcules).arg(Clients).arg(reponses.erreur).toStdString().c_str());
    state.SetLabel("objectif < 10 s plus le temps propre du service");
    state.counters["Clients"] = Clients;
}

BENCHMARK(Service)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(3));
BENCHMARK(Calcul)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(3));

} // namespace

int main(int argc, char** argv)
{
    // Donnees is built empty here; the database, settings and service are opened by the callback
    // given to the launcher.
    Donnees donnees;
    donnees_ = &donnees;
    return LancerBenchmarksFenetres(argc, argv, [&] { return donnees.Ouvrir(); });
}
