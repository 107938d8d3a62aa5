// The customer picker and the customer list among 10,000 customers: their opening on the active
// ones (the picker cold and warm, beside its target) and a search by any part of the name, on a
// database made from the scripts in a HOME of its own.
#include "BaseBench.h"
#include "FClients.h"
#include "FSelClient.h"
#include "Globales.h"
#include "Grille.h"
#include "MBaseFactDev.h"
#include "QrSigma.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int nombreClients = Volume(10000, 200);

struct Base {
    TBaseBench base;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        // One customer in ten is inactive, one in a hundred is a workshop.
        base.Module().VaDovuzADO.ExecSQL(
            QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE C VARCHAR(7); BEGIN "
                           "WHILE (:I <= %1) DO BEGIN "
                           "C = 'CL' || LPAD(:I, 5, '0'); "
                           "INSERT INTO CLIENT (CLI_CODE, COD_CIV, CLI_RAISOC, ACTIF) VALUES (:C, IIF(MOD(:I, 3) = 0, 'PP', 'SARL'), "
                           "IIF(MOD(:I, 100) = 0, 'L''ATELIER ' || :I, 'Client ' || :I), IIF(MOD(:I, 10) = 5, 'F', 'T')); "
                           "INSERT INTO CLI_ADR (CLI_CODE, CLI_CP, CLI_VILLE) VALUES (:C, '44000', 'NANTES'); "
                           "INSERT INTO CLI_ADR_SIEGE (CLI_CODE, CLI_CP, CLI_VILLE) VALUES (:C, '44000', 'NANTES'); "
                           "I = :I + 1; END END")
                .arg(nombreClients));
        return true;
    }
};

// The picker from its creation to its list of active customers filled, as a screen opens it:
// cold on a connection just made, with nothing of the database in the engine's cache yet; warm
// after an opening.
void OuvertureSelClient(benchmark::State& state, bool froide)
{
    TDatabase& base = MdBaseFactDev->VaDovuzADO;
    int lignes = 0;
    delete new TFrmSelClient;
    for (auto _ : state) {
        if (froide) {
            state.PauseTiming();
            base.Close();
            base.Open();
            state.ResumeTiming();
        }
        auto fiche = std::make_unique<TFrmSelClient>();
        fiche->show();
        QApplication::processEvents(); // the grid painted with its first rows
        state.PauseTiming();
        lignes = fiche->QrSelect->RecordCount();
        fiche.reset();
        state.ResumeTiming();
    }
    state.SetLabel("objectif < 100 ms");
    if (lignes != nombreClients * 9 / 10)
        state.SkipWithError("nombre de clients actifs inattendu");
}

void RechercheNomClient(benchmark::State& state)
{
    TFrmSelClient fiche;
    fiche.FiltrerClients();
    for (auto _ : state) {
        // A change of the box selects again, as each typed key does.
        fiche.EdRechRaisoc->setText(QStringLiteral("l'at"));
        benchmark::DoNotOptimize(fiche.QrSelect->RecordCount());
        state.PauseTiming();
        fiche.EdRechRaisoc->clear();
        state.ResumeTiming();
    }
    fiche.EdRechRaisoc->setText(QStringLiteral("l'at"));
    if (fiche.QrSelect->RecordCount() != nombreClients / 100)
        state.SkipWithError("nombre d'ateliers inattendu");
}

// The list from its creation to its grid filled, as the main window opens it.
void OuvertureListeClients(benchmark::State& state)
{
    int lignes = 0;
    for (auto _ : state) {
        TFrmClients liste;
        liste.show();
        lignes = liste.DbgClient->model()->rowCount();
        state.PauseTiming();
        liste.hide();
        state.ResumeTiming();
    }
    if (lignes != nombreClients * 9 / 10)
        state.SkipWithError("nombre de clients listés inattendu");
}

void FiltreListeClients(benchmark::State& state)
{
    TFrmClients liste;
    liste.show();
    for (auto _ : state) {
        liste.EdRechRaisoc->setText(QStringLiteral("l'at"));
        benchmark::DoNotOptimize(liste.DbgClient->model()->rowCount());
        state.PauseTiming();
        liste.EdRechRaisoc->clear();
        state.ResumeTiming();
    }
    liste.EdRechRaisoc->setText(QStringLiteral("l'at"));
    if (liste.DbgClient->model()->rowCount() != nombreClients / 100)
        state.SkipWithError("nombre d'ateliers inattendu");
}

BENCHMARK_CAPTURE(OuvertureSelClient, froide, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OuvertureSelClient, chaude, false)->Unit(benchmark::kMillisecond);
BENCHMARK(RechercheNomClient)->Unit(benchmark::kMillisecond);
BENCHMARK(OuvertureListeClients)->Unit(benchmark::kMillisecond);
BENCHMARK(FiltreListeClients)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Base donnees;
    return LancerBenchmarks(argc, argv, [&] { return donnees.Ouvrir(); });
}
