// The cash statements on a year of 100,000 movements of one account, cold and warm beside their
// targets: the treasury book of that account to its lines and totals built, and the turnover by
// customer of the same receipts (5,000 customers, their invoices counted) to its lines built.
#include "BaseBench.h"
#include "MCAClient.h"
#include "MTreso.h"

#include <QElapsedTimer>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

const int Mouvements = Volume(100000, 1000);
const QDate Debut(2026, 1, 1);
const QDate Fin(2026, 12, 31);

struct Donnees {
    TBaseBench base;
    TParametresBench parametres;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        TDatabase& db = base.Module().VaDovuzADO;
        EcrireExerciceCourant(db, Debut, Fin);
        db.ExecSQL(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, RBA_LIB, SOLDE_INITIAL) VALUES ('BQ1', 'Banque', 1000)"));
        db.ExecSQL(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, RBA_LIB, SOLDE_INITIAL) VALUES ('CAISSE', 'Caisse', 0)"));
        db.ExecSQL(QStringLiteral("INSERT INTO TYPE_PAIEMENT (CODE, LIBELLE) VALUES ('CHQ', 'Chèque')"));
        db.ExecSQL(
            QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 5000) DO BEGIN "
                           "INSERT INTO CLIENT (CLI_CODE, CLI_RAISOC) VALUES ('CL' || LPAD(:I, 5, '0'), 'Client ' || :I); I = I + 1; END END"));
        // A receipt for each movement, one in ten of them into the cash box; for those, an expense
        // of the bank, so that the bank moves once per receipt; an invoice for every twentieth.
        db.ExecSQL(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J TIMESTAMP; BEGIN WHILE (I <= %1) DO BEGIN "
            "J = DATEADD(MOD(I, 365) DAY TO CAST('2026-01-01 10:00' AS TIMESTAMP)); "
            "IF (MOD(I, 10) = 0) THEN "
            "INSERT INTO ACHAT (ID_EXERCICE, ID, ORDER_ID, AC_DATE, AC_TYPE_DEP, AC_NATURE, AC_MONTANT, RBA_NOM, DF_NUM_RBT) "
            "VALUES (1, :I, 1, :J, 'DEBOURS', 'Dépense ' || :I, 80 + MOD(:I, 13), 'BQ1', ''); "
            "INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, TYPE_DF, RC_CLI_CODE, RC_MONTANT, RC_MONTANT_HT, "
            "RC_MONTANT_TVA, RC_PAIEMENT, RC_DATE, RBA_NOM, RC_TYP_REC, RC_NATURE, DF_DEBOURS) VALUES (1, :I, 1, 'FA', "
            "'CL' || LPAD(MOD(:I, 5000), 5, '0'), 120 + MOD(:I, 17), 100, 20, 'CHQ', :J, IIF(MOD(:I, 10) = 0, 'CAISSE', 'BQ1'), 'RECETTE', "
            "'Règlement ' || :I, 'F'); "
            "IF (MOD(I, 20) = 1) THEN "
            "INSERT INTO FACTDEV (DF_NUM, DF_TYPE, DF_DATE, CLI_CODE, DF_VALIDE, DF_ANNULEE, ID_EXERCICE) VALUES "
            "('FA-' || LPAD(:I, 7, '0'), 'FA', :J, 'CL' || LPAD(MOD(:I, 5000), 5, '0'), 'T', 'F', 1); "
            "I = I + 1; END END")
                       .arg(Mouvements));
        // The old versions of the rows collected before anything is timed.
        db.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN SELECT COUNT(*) FROM RECETTE INTO :N; "
                                  "SELECT COUNT(*) FROM ACHAT INTO :N; SELECT COUNT(*) FROM FACTDEV INTO :N; END"));
        parametres.Lire();
        return true;
    }
};

// The book of the bank, and apart, outside the time counted, its movements alone read in the
// same state: the engine's and the reading's share of the book.
void LivreTresorerie(benchmark::State& state, bool Froide)
{
    int lignes = 0;
    double mouvements = 0;
    for (auto _ : state) {
        ReconnecterSiFroide(state, Froide);
        auto treso = std::make_unique<TMdTreso>();
        const TTotauxTresorerie totaux = treso->RemplirLivre(Debut, Fin, QStringLiteral("BQ1"));
        benchmark::DoNotOptimize(totaux.Recettes);
        lignes = treso->CdsTreso.RecordCount();
        // The book's lines are let go when its window closes, not while it opens: untimed, as is
        // the whole read of the movements beside.
        state.PauseTiming();
        treso.reset();
        TDatabase& base = MdBaseFactDev->VaDovuzADO;
        if (Froide) {
            base.Close();
            base.Open();
        }
        {
            QElapsedTimer chrono;
            chrono.start();
            TMdTreso brut;
            benchmark::DoNotOptimize(brut.Mouvements(QStringLiteral("BQ1"), Debut, Fin).size());
            mouvements += double(chrono.elapsed());
        }
        state.ResumeTiming();
    }
    state.counters["mouvements ms"] = benchmark::Counter(mouvements, benchmark::Counter::kAvgIterations);
    if (lignes < Mouvements)
        state.SkipWithError("livre incomplet");
    state.SetLabel("objectif < 1 s");
    state.counters["lignes"] = lignes;
}

void CAClients(benchmark::State& state, bool Froide)
{
    int lignes = 0;
    for (auto _ : state) {
        ReconnecterSiFroide(state, Froide);
        TMdCAClient m;
        m.CalculerClients(Debut, Fin);
        lignes = m.CdsCAClient.RecordCount();
    }
    if (lignes == 0)
        state.SkipWithError("aucun client");
    state.SetLabel("objectif < 500 ms");
    state.counters["clients"] = lignes;
}

BENCHMARK_CAPTURE(LivreTresorerie, froid, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(3));
BENCHMARK_CAPTURE(LivreTresorerie, chaud, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(3));
BENCHMARK_CAPTURE(CAClients, froid, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(CAClients, chaud, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));

} // namespace

int main(int argc, char** argv)
{
    Donnees donnees;
    return LancerBenchmarksFenetres(argc, argv, [&] { return donnees.Ouvrir(); });
}
