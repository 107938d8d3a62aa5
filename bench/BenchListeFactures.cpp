// Opening the invoices list of a fiscal year of 100,000 invoices, offscreen: the window is built,
// reads the list and shows it, on a database made from the scripts in a HOME of its own.
#include "FFactures.h"
#include "FacturesBench.h"
#include "MFactures.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int factures = 100000;

struct Donnees : TFacturesBench {
    bool Ouvrir()
    {
        if (!TFacturesBench::Ouvrir())
            return false;
        // Drafts, validated, paid and cancelled invoices of many customers.
        Base().ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (:I <= %1) DO BEGIN "
                                      "INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE, DF_DATE, DF_DATE_ECHEANCE, CLI_CODE, CLI_RAISOC, "
                                      "DF_REF, DF_TYPE_REMISE, DF_REMISE, MNT_REMISE, FACTURER_TTC, DF_DEBOURS, DF_VALIDE, DF_REGLEE, "
                                      "DF_ANNULEE, AVOIR_DEVIS, ACPT_DV_FORC, DF_MONTANT, DF_MONTANT_TVA, DF_MONTANT_TTC) "
                                      "VALUES ('FA-2026-' || LPAD(:I, 6, '0'), 'FA', 1, DATEADD(MOD(:I, 360) DAY TO DATE '2026-01-01'), "
                                      "DATE '2026-12-31', 'CL' || LPAD(MOD(:I, 5000), 5, '0'), 'Client ' || MOD(:I, 5000), 'Objet ' || :I, "
                                      "'A', 0, 0, 'F', 'F', IIF(MOD(:I, 4) = 0, 'F', 'T'), IIF(MOD(:I, 4) = 1, 'T', 'F'), "
                                      "IIF(MOD(:I, 50) = 0, 'T', 'F'), 'T', 'F', 100 + MOD(:I, 900), 20, 120 + MOD(:I, 900)); "
                                      "I = :I + 1; END END")
                           .arg(factures));
        return true;
    }
};

void OuvertureListeFactures(benchmark::State& state)
{
    int lignes = 0;
    for (auto _ : state) {
        auto* liste = new TFrmFactures;
        liste->show();
        QApplication::processEvents();
        lignes = liste->Module->TblFactures.FetchedCount();
        state.PauseTiming();
        delete liste;
        state.ResumeTiming();
    }
    state.SetLabel("objectif < 300 ms");
    if (lignes == 0)
        state.SkipWithError("liste vide");
    state.counters["lignes lues"] = lignes;
}

BENCHMARK(OuvertureListeFactures)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Donnees donnees;
    return LancerBenchmarks(argc, argv, [&] { return donnees.Ouvrir(); });
}
