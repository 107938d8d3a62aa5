// Opening the receipts book, offscreen, cold and warm beside its target: a fiscal year of 100,000
// receipts of 5,000 customers (payments of invoices and receipts entered by hand, a few of them
// disbursements) and 1,000 refunds of credit notes. The window is built, reads its first rows and
// its totals and shows them, on a database made from the scripts in a HOME of its own.
#include "FRecette.h"
#include "FacturesBench.h"
#include "Globales.h"
#include "MRecette.h"

#include <QApplication>
#include <QLabel>

#include <benchmark/benchmark.h>

namespace {

const int recettes = Volume(100000, 500);

struct Donnees : TFacturesBench {
    bool Ouvrir()
    {
        if (!TFacturesBench::Ouvrir())
            return false;
        Base().ExecSQL(QStringLiteral("INSERT INTO TYPE_RECETTE (CODE_TYP_REC, LIB_TYP_REC, SUPP_POSS) VALUES ('LOC', 'Location', 'T')"));
        Base().ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (:I < 5000) DO BEGIN "
                                      "INSERT INTO CLIENT (CLI_CODE, CLI_RAISOC) VALUES ('CL' || LPAD(:I, 5, '0'), 'Client ' || :I); "
                                      "I = :I + 1; END END"));
        Base().ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (:I <= %1) DO BEGIN "
                                      "INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, TYPE_DF, RC_CLI_CODE, RC_MONTANT, RC_MONTANT_HT, "
                                      "RC_MONTANT_TVA, RC_PAIEMENT, RC_DETAIL, RC_POINTE, RC_DATE, RBA_NOM, RC_TYP_REC, DF_NUM, RC_REF, "
                                      "RC_NATURE, ENTITE_RAISOC, DF_DEBOURS) VALUES (1, :I, 1, IIF(MOD(:I, 10) = 0, 'SA', 'FA'), "
                                      "'CL' || LPAD(MOD(:I, 5000), 5, '0'), 120, 100, 20, 'CHQ', 'F', IIF(MOD(:I, 3) = 0, 'T', 'F'), "
                                      "DATEADD(MOD(:I, 360) DAY TO CAST('2026-01-01' AS TIMESTAMP)), 'BANQUE', "
                                      "IIF(MOD(:I, 10) = 0, 'LOC', 'RECETTE'), 'FA-2026-' || LPAD(:I, 6, '0'), 'Réf ' || :I, "
                                      "'Règlement', '', IIF(MOD(:I, 50) = 0, 'T', 'F')); "
                                      "IF (MOD(:I, 100) = 0) THEN "
                                      "INSERT INTO ACHAT (ID_EXERCICE, ID, ORDER_ID, AC_DATE, AC_TYPE_DEP, AC_REF, AC_NATURE, DF_NUM, "
                                      "AC_MONTANT, AC_MONTANT_HT, AC_MONTANT_TVA) VALUES (1, :I, 1, "
                                      "DATEADD(MOD(:I, 360) DAY TO CAST('2026-01-01' AS TIMESTAMP)), 'AVOIR', 'Remboursement', "
                                      "'Avoir', 'AV-2026-' || LPAD(:I, 6, '0'), 30, 25, 5); "
                                      "I = :I + 1; END END")
                           .arg(recettes));
        // The old versions of the rows collected by a read of each table written.
        Base().ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN SELECT COUNT(*) FROM RECETTE INTO :N; "
                                      "SELECT COUNT(*) FROM ACHAT INTO :N; SELECT COUNT(*) FROM CLIENT INTO :N; END"));
        return true;
    }
};

// What the engine alone does for the same book: the period's first packet of receipts, newest first,
// and the plain sums of its rows.
void LireBrut()
{
    LireSurExercice({QStringLiteral("SELECT FIRST 100 * FROM RECETTE WHERE RC_DATE BETWEEN :DEBUT AND :FIN ORDER BY RC_DATE DESC"),
        QStringLiteral("SELECT SUM(RC_MONTANT), SUM(RC_MONTANT_HT), SUM(RC_MONTANT_TVA) FROM RECETTE WHERE RC_DATE BETWEEN :DEBUT AND :FIN")});
}

// The book from its creation to its grid shown with its first rows and its totals: cold on a
// connection just made, nothing of the database in the engine's cache yet; warm after an opening.
void OuvertureLivre(benchmark::State& state, bool Froide)
{
    MesurerOuverture(
        state, Froide,
        [] {
            auto* livre = new TFrmRecette(nullptr, DebutExerciceCourant, FinExerciceCourant);
            livre->show();
            return livre;
        },
        [](QWidget& Fenetre, QString& Detail) {
            auto& livre = static_cast<TFrmRecette&>(Fenetre);
            Detail = QStringLiteral("total ") + livre.LblMontantTTC->text();
            return livre.Module->TblRecette.FetchedCount();
        },
        QStringLiteral("objectif < 300 ms"), LireBrut);
}

BENCHMARK_CAPTURE(OuvertureLivre, recettes_froide, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OuvertureLivre, recettes_chaude, false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    Donnees donnees;
    return LancerBenchmarksFenetres(argc, argv, [&] { return donnees.Ouvrir(); });
}
