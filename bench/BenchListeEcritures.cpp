// Opening the list of manual entries, offscreen, cold and warm beside its target: 100,000 entries
// over two fiscal years. The window is built, reads its first rows in date order and shows them,
// on a database made from the scripts in a HOME of its own.
#include "BaseBench.h"
#include "FListeEcritures.h"
#include "Globales.h"
#include "MEcriture.h"

#include <benchmark/benchmark.h>

namespace {

const int ecritures = Volume(100000, 500);

struct Donnees {
    TBaseBench base;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        TDatabase& db = base.Module().VaDovuzADO;
        db.ExecSQL(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT) "
                                  "VALUES (1, '2025-01-01', '2025-12-31', 'F', 'F')"));
        db.ExecSQL(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT) "
                                  "VALUES (2, '2026-01-01', '2026-12-31', 'F', 'T')"));
        IdExerciceCourant = 2;
        DebutExerciceCourant = QDate(2026, 1, 1);
        FinExerciceCourant = QDate(2026, 12, 31);
        // Written in no date order, so that the list's order comes from its reading, not the table's.
        db.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; BEGIN WHILE (:I <= %1) DO BEGIN "
                                  "J = MOD(:I * 7919, 730); "
                                  "INSERT INTO ECRITURE_JOURNAL (ID_EXERCICE, ID, NUM_PIECE, REFERENCE, JOURNAL, DATE_PIECE, CONTREPASSEE) "
                                  "VALUES (IIF(:J < 365, 1, 2), :I, 'P' || :I, 'Comptabilisation charges constatées d''avance ' || :I, "
                                  "'OD', DATEADD(:J DAY TO CAST('2025-01-01' AS TIMESTAMP)), IIF(MOD(:I, 10) = 0, 'T', 'F')); "
                                  "I = :I + 1; END END")
                       .arg(ecritures));
        // The old versions of the rows collected by a read of the table written.
        db.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN SELECT COUNT(*) FROM ECRITURE_JOURNAL INTO :N; END"));
        return true;
    }
};

// The list from its creation to its grid shown with its first rows, cold and warm.
void OuvertureListe(benchmark::State& state, bool Froide)
{
    MesurerOuverture(
        state, Froide,
        [] {
            auto* liste = new TFrmListeEcritures;
            liste->show();
            return liste;
        },
        [](QWidget& Fenetre, QString& Detail) {
            const TSQuery& entetes = static_cast<TFrmListeEcritures&>(Fenetre).Md->TblEcritureJournal;
            Detail = QStringLiteral("première écriture du ") + entetes.FieldByName(QStringLiteral("DATE_PIECE")).AsString();
            return entetes.FetchedCount();
        });
}

BENCHMARK_CAPTURE(OuvertureListe, ecritures_froide, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OuvertureListe, ecritures_chaude, false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    Donnees donnees;
    return LancerBenchmarksFenetres(argc, argv, [&] { return donnees.Ouvrir(); });
}
