// Opening the deposits list, offscreen, cold and warm beside its target: the deposits of a fiscal
// year of 100,000 deposits of many customers, in every state, with the year before as large. The
// window is built, reads the list and shows it, on a database made from the scripts in a HOME of
// its own.
#include "FFactures_AC.h"
#include "FacturesBench.h"
#include "Globales.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

const int acomptes = Volume(100000, 500);

struct Donnees : TFacturesBench {
    bool Ouvrir()
    {
        if (!TFacturesBench::Ouvrir())
            return false;
        Base().ExecSQL(QStringLiteral(
            "INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT) VALUES (0, '2025-01-01', '2025-12-31', 'T', 'F')"));
        Base().ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER; DECLARE A INTEGER = 2025; BEGIN WHILE (:A <= 2026) DO BEGIN "
                                      "I = 1; WHILE (:I <= %1) DO BEGIN "
                                      "INSERT INTO FACTACT (DF_NUM, ID_EXERCICE, CLI_CODE, DF_DATE_ACT, DF_FACT_ASS, CREATION, TYPE_ART, "
                                      "DF_MONTANT, DF_MONTANT_TVA, DF_MONTANT_HT, DF_TYPE_TVA, DF_VALIDE, DF_REGLEE, DF_ANNULEE) "
                                      "VALUES ('AC-' || :A || '-' || LPAD(:I, 6, '0'), :A - 2025, 'CL' || LPAD(MOD(:I, 5000), 5, '0'), "
                                      "DATEADD(MOD(:I, 360) DAY TO CAST(:A || '-01-01' AS DATE)), "
                                      "IIF(MOD(:I, 2) = 0, 'NUM_TEMPO', 'FA-' || :A || '-' || LPAD(:I, 6, '0')), IIF(MOD(:I, 2) = 0, 'M', 'A'), "
                                      "'Services', 120, 20, 100, '03', IIF(MOD(:I, 3) = 0, 'F', 'T'), IIF(MOD(:I, 3) = 1, 'T', 'F'), "
                                      "IIF(MOD(:I, 50) = 0, 'T', 'F')); "
                                      "I = :I + 1; END A = :A + 1; END END")
                           .arg(acomptes));
        Base().ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (:I < 5000) DO BEGIN "
                                      "INSERT INTO CLIENT (CLI_CODE, CLI_RAISOC) VALUES ('CL' || LPAD(:I, 5, '0'), 'Client ' || :I); "
                                      "I = :I + 1; END END"));
        // The old versions of the rows collected by a read of each table written.
        Base().ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN SELECT COUNT(*) FROM FACTACT INTO :N; "
                                      "SELECT COUNT(*) FROM CLIENT INTO :N; END"));
        return true;
    }
};

// The list from its creation to its grid shown with its first rows: cold on a connection just
// made, nothing of the database in the engine's cache yet; warm after an opening.
void OuvertureListe(benchmark::State& state, bool Froide)
{
    TypeDFCourant = QStringLiteral("AC");
    MesurerOuverture(
        state, Froide,
        [] {
            auto* liste = new TFrmFactures_AC;
            liste->show();
            return liste;
        },
        [](QWidget& Fenetre, QString&) { return static_cast<TFrmFactures_AC&>(Fenetre).ModuleAC->TblFactureAC.FetchedCount(); });
}

BENCHMARK_CAPTURE(OuvertureListe, acomptes_froide, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OuvertureListe, acomptes_chaude, false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    Donnees donnees;
    return LancerBenchmarksFenetres(argc, argv, [&] { return donnees.Ouvrir(); });
}
