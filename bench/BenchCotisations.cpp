// The contribution period list of a fiscal year, offscreen, cold and warm beside its target: a
// liberal profession's year of 100,000 receipts, most of them on 5,000 invoices of goods and
// services, the others without document, and 1,000 refunds of credit notes. The window is built
// and shows its twelve months with their amounts, on a database made from the scripts in a HOME of
// its own.
#include "BaseBench.h"
#include "FSelCharges.h"
#include "Globales.h"
#include "Horloge.h"
#include "MSelCharges.h"
#include "RecalculTaux.h"

#include <benchmark/benchmark.h>

namespace {

// Ouvrir splices both counts into its SQL loops, and a receipt picks its invoice by MOD on
// factures, so it cannot name an invoice that was not inserted. At 100,000 and 5,000, 10,000
// receipts carry no document and the other 90,000 name one.
const int recettes = Volume(100000, 500);
const int factures = Volume(5000, 50);

// base is declared before parametres, so it is destroyed after it.
struct Donnees {
    TBaseBench base;
    TParametresBench parametres;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        TDatabase& b = base.Module().VaDovuzADO;
        b.ExecSQL(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT, PER_CALC) "
                                 "VALUES (1, '2026-01-01', '2026-12-31', 'F', 'T', 'M')"));
        b.ExecSQL(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC, ACTIVITE, ENT_CAISSE, ENT_DOM, SSI, ANNEE_SSI, DT_DEBUT_ACT, ACCRE, PREV_LIB) "
                                 "VALUES ('Cabinet', 7, 'C', 'F', 'T', 2020, '2020-06-01', 'F', 'F')"));
        // These globals repeat the EXERCICES row inserted above. A change of its ID or dates has
        // to be made here too, and its ID is also the ID_EXERCICE of the rows below.
        IdExerciceCourant = 1;
        DebutExerciceCourant = QDate(2026, 1, 1);
        FinExerciceCourant = QDate(2026, 12, 31);
        // Comes after the inserts of the fiscal year and the company, so that this call and the
        // next find both rows.
        parametres.Lire();
        OuvertureTauxCotisations();
        // Each invoice totals 1,000, as a line of 300 'Biens' and one of 700 'Services', and every
        // fourth has DF_REGLEE at 'F'. The six-digit padding must match the one the receipts use:
        // invoice 42 is FA-000042 in both.
        b.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (:I <= %1) DO BEGIN "
                                 "INSERT INTO FACTDEV (DF_NUM, DF_TYPE, DF_DATE, DF_REGLEE, ID_EXERCICE) VALUES ('FA-' || LPAD(:I, 6, '0'), 'FA', "
                                 "'2026-01-02', IIF(MOD(:I, 4) = 0, 'F', 'T'), 1); "
                                 "INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, ID_EXERCICE, TYPE_ART, ART_PU_HT, ART_PU, ART_QTE, DF_TYPE_TVA) "
                                 "VALUES ('FA-' || LPAD(:I, 6, '0'), 'FA', 1, 1, 'Biens', 300, 300, 1, '00'); "
                                 "INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, ID_EXERCICE, TYPE_ART, ART_PU_HT, ART_PU, ART_QTE, DF_TYPE_TVA) "
                                 "VALUES ('FA-' || LPAD(:I, 6, '0'), 'FA', 2, 1, 'Services', 700, 700, 1, '00'); "
                                 "I = :I + 1; END END")
                      .arg(factures));
        b.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (:I <= %1) DO BEGIN "
                                 "INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, TYPE_DF, RC_MONTANT, RC_MONTANT_HT, RC_MONTANT_TVA, RC_DATE, "
                                 "RC_TYP_REC, DF_NUM, DF_DEBOURS) VALUES (1, :I, 1, IIF(MOD(:I, 10) = 0, NULL, 'FA'), 100, 100, 0, "
                                 "DATEADD(MOD(:I, 360) DAY TO CAST('2026-01-01' AS TIMESTAMP)), 'RECETTE', "
                                 "IIF(MOD(:I, 10) = 0, NULL, 'FA-' || LPAD(MOD(:I, %2) + 1, 6, '0')), 'F'); "
                                 "IF (MOD(:I, 100) = 0) THEN "
                                 "INSERT INTO ACHAT (ID_EXERCICE, ID, ORDER_ID, AC_DATE, AC_TYPE_DEP, AC_MONTANT, AC_MONTANT_HT, AC_MONTANT_TVA, "
                                 "DF_NUM_AV, DF_NUM_RBT) VALUES (1, :I, 1, DATEADD(MOD(:I, 360) DAY TO CAST('2026-01-01' AS TIMESTAMP)), 'AVOIR', "
                                 "30, 30, 0, 'AV-' || :I, ''); "
                                 "I = :I + 1; END END")
                      .arg(recettes)
                      .arg(factures));
        // The kept sums folded, as the start-up's dashboard folds them before the user opens a window.
        b.ExecSQL(QStringLiteral("EXECUTE PROCEDURE TASSER_SOMMES_RECETTES"));
        // Each count overwrites N and the block returns nothing: its effect is to read the four
        // tables once during the set-up, outside the timed openings.
        b.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN SELECT COUNT(*) FROM RECETTE INTO :N; "
                                 "SELECT COUNT(*) FROM ACHAT INTO :N; SELECT COUNT(*) FROM LIGNE_DF INTO :N; "
                                 "SELECT COUNT(*) FROM SOMMES_RECETTES_ECARTS INTO :N; END"));
        // The list of a January reaches the year's last month.
        HorlogeProgramme = [] { return QDateTime(QDate(2027, 1, 15), QTime(10, 0)); };
        return true;
    }
};

void OuvertureListe(benchmark::State& state, bool Froide)
{
    MesurerOuverture(
        state, Froide,
        [] {
            auto* liste = new TFrmSelCharges;
            liste->show();
            return liste;
        },
        [](QWidget& Fenetre, QString& Detail) {
            // The cast holds because the window measured is the one the first lambda builds;
            // changing the class there means changing it here.
            auto& liste = static_cast<TFrmSelCharges&>(Fenetre);
            Detail = QStringLiteral("%1 périodes").arg(liste.Md->CdsPeriode.RecordCount());
            return liste.Md->CdsPeriode.RecordCount();
        },
        QStringLiteral("objectif < 1 s"));
}

// The last argument becomes Froide. The library runs benchmarks in the order they are registered,
// so the cold opening comes first.
BENCHMARK_CAPTURE(OuvertureListe, periodes_froide, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OuvertureListe, periodes_chaude, false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    Donnees donnees;
    // The lambda holds donnees by reference, which stays valid because donnees lives until main
    // returns, after the benchmarks.
    return LancerBenchmarksFenetres(argc, argv, [&] { return donnees.Ouvrir(); });
}
