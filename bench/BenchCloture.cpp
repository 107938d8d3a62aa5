// Closing a fiscal year of 100,000 accounting lines beside its target: the validation of the
// whole year and the two steps of CLOTURE_EXERCICE (the next year's opening entry with them) in
// their one transaction, as "Suivant" of the
// closing wizard runs them, on a database made from the scripts in a HOME of its own. Between
// two runs the year is opened again, outside the timing.
#include "BaseBench.h"
#include "MCloture.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

const int lignes = Volume(100000, 1000);

struct Donnees : TBaseBench {
    bool Ouvrir()
    {
        if (!TBaseBench::Ouvrir())
            return false;
        TDatabase& base = Module().VaDovuzADO;
        base.ExecSQL(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT, PER_CALC) "
                                    "VALUES (1, '2025-01-01', '2025-12-31', 'F', 'T', 'M')"));
        // The next year, which the closing opens with the balance-sheet accounts.
        base.ExecSQL(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT, PER_CALC) "
                                    "VALUES (2, '2026-01-01', '2026-12-31', 'F', 'F', 'M')"));
        // Entries of two lines, a sale or an expense against the bank, spread over the year.
        base.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE D TIMESTAMP; BEGIN WHILE (:I <= %1) DO BEGIN "
                                    "D = DATEADD(MOD(:I, 365) DAY TO CAST('2025-01-01' AS TIMESTAMP)); "
                                    "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, CODE_COMPTE, DF_NUM, NATURE, "
                                    "MONTANT_DEBIT, MONTANT_CREDIT, PROVENANCE) VALUES (1, :I, 1, 'OD', :D, "
                                    "IIF(MOD(:I, 3) = 0, DECODE(MOD(:I, 4), 0, '6061000000', 1, '6063000000', 2, '6064000000', '6070000000'), "
                                    "'5121000000'), 'P' || :I, 'Opération', "
                                    "IIF(MOD(:I, 3) = 0, 12.5, 30), 0, 'A'); "
                                    "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, CODE_COMPTE, DF_NUM, NATURE, "
                                    "MONTANT_DEBIT, MONTANT_CREDIT, PROVENANCE) VALUES (1, :I, 2, 'OD', :D, "
                                    "IIF(MOD(:I, 3) = 0, '5121000000', DECODE(MOD(:I, 4), 0, '7060000000', 1, '7070000000', 2, '7010000000', "
                                    "'7061000000')), 'P' || :I, 'Opération', "
                                    "0, IIF(MOD(:I, 3) = 0, 12.5, 30), 'A'); "
                                    "I = :I + 1; END END")
                         .arg(lignes / 2));
        base.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN SELECT COUNT(*) FROM TRANSFERT_COMPTA INTO :N; END"));
        return true;
    }
};

void Cloture(benchmark::State& state)
{
    TDatabase& base = MdBaseFactDev->VaDovuzADO;
    TMdCloture module;
    bool cloture = true;
    for (auto _ : state) {
        cloture = cloture && module.Cloturer(1, QDate(2025, 1, 1), QDate(2025, 12, 31), QDate(2026, 1, 15));
        state.PauseTiming();
        base.ExecSQL(QStringLiteral("UPDATE EXERCICES SET EX_CLOTURE = 'F' WHERE ID = 1"));
        base.ExecSQL(QStringLiteral("DELETE FROM TRANSFERT_COMPTA WHERE JOURNAL IN ('RP', 'AN')"));
        base.ExecSQL(QStringLiteral("UPDATE TRANSFERT_COMPTA SET VALIDDATE = NULL"));
        base.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN SELECT COUNT(*) FROM TRANSFERT_COMPTA INTO :N; END"));
        state.ResumeTiming();
    }
    state.SetLabel("objectif < 10 s");
    if (!cloture)
        state.SkipWithError("clôture refusée");
    state.counters["lignes"] = lignes;
}

BENCHMARK(Cloture)->Iterations(IterationsFixees(3))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Donnees donnees;
    return LancerBenchmarks(argc, argv, [&] { return donnees.Ouvrir(); });
}
