// Opening the expenses list, offscreen, cold and warm beside its target: a fiscal year of 100,000
// expenses of 2,000 suppliers (a few of them disbursements) and 1,000 supplier refunds recorded as
// receipts of the expense type. The window is built, reads its first rows and its totals and shows
// them, on a database made from the scripts in a HOME of its own.
#include "FAchat.h"
#include "FacturesBench.h"
#include "Globales.h"
#include "LectureBrute.h"
#include "MAchat.h"

#include <QApplication>
#include <QLabel>

#include <benchmark/benchmark.h>

namespace {

const int achats = Volume(100000, 500);

struct Donnees : TFacturesBench {
    bool Ouvrir()
    {
        if (!TFacturesBench::Ouvrir())
            return false;
        Base().ExecSQL(QStringLiteral("INSERT INTO TYPE_DEPENSE (CODE_TYP_DEP, LIB_TYP_DEP, SUPP_POSS, SAISIE_ACHAT) "
                                      "VALUES ('FOURN', 'Fournitures', 'T', 'T')"));
        Base().ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (:I < 2000) DO BEGIN "
                                      "INSERT INTO FOURNISSEUR (FOU_CODE, FOU_RAISOC) VALUES ('F' || LPAD(:I, 5, '0'), 'Fournisseur ' || :I); "
                                      "I = :I + 1; END END"));
        Base().ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (:I <= %1) DO BEGIN "
                                      "INSERT INTO ACHAT (ID_EXERCICE, ID, ORDER_ID, AC_DATE, AC_DATE_OPE, AC_TYPE_DEP, AC_REF, AC_NATURE, "
                                      "AC_FOU_CODE, AC_MONTANT, AC_MONTANT_HT, AC_MONTANT_TVA, AC_PAIEMENT, RBA_NOM, AC_POINTE, ENTITE_RAISOC) "
                                      "VALUES (1, :I, 1, DATEADD(MOD(:I, 360) DAY TO CAST('2026-01-01' AS TIMESTAMP)), "
                                      "DATEADD(MOD(:I, 360) DAY TO CAST('2026-01-01' AS TIMESTAMP)), IIF(MOD(:I, 50) = 0, 'DEBOURS', 'FOURN'), "
                                      "'Réf ' || :I, 'Achat', 'F' || LPAD(MOD(:I, 2000), 5, '0'), 120, 100, 20, 'CHQ', 'BANQUE', "
                                      "IIF(MOD(:I, 3) = 0, 'T', 'F'), ''); "
                                      "IF (MOD(:I, 100) = 0) THEN "
                                      "INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, TYPE_DF, RC_MONTANT, RC_MONTANT_HT, RC_MONTANT_TVA, "
                                      "RC_PAIEMENT, RC_DETAIL, RC_POINTE, RC_DATE, RBA_NOM, RC_TYP_REC, RC_REF, RC_NATURE, ENTITE_RAISOC) "
                                      "VALUES (1, :I, 1, 'SA', 30, 25, 5, 'CHQ', 'F', 'F', "
                                      "DATEADD(MOD(:I, 360) DAY TO CAST('2026-01-01' AS TIMESTAMP)), 'BANQUE', 'FOURN', 'Retour', "
                                      "'Remboursement', ''); "
                                      "I = :I + 1; END END")
                           .arg(achats));
        // The old versions of the rows collected by a read of each table written.
        Base().ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN SELECT COUNT(*) FROM ACHAT INTO :N; "
                                      "SELECT COUNT(*) FROM RECETTE INTO :N; SELECT COUNT(*) FROM FOURNISSEUR INTO :N; END"));
        return true;
    }
};

// What the engine alone does for the same book, on the client library's own API: the list's
// statements with the same values, the period's first packet of the book (expenses and receipts),
// the sums of both and the opening turnover of the period.
void LireBrut()
{
    const QDateTime debut = DebutExerciceCourant.startOfDay();
    const QDateTime fin = FinExerciceCourant.endOfDay();
    LectureBrute(MdBaseFactDev->VaDovuzADO.Attachment(),
        {{SqlLivreAchats,
             {{QStringLiteral("DATE_DEB"), debut}, {QStringLiteral("DATE_FIN"), fin}, {QStringLiteral("ENTITE"), QString()},
                 {QStringLiteral("NOM"), QString()}, {QStringLiteral("HORS_DEBOURS"), QStringLiteral("F")}},
             100},
            {SqlTotauxAchats,
                {{QStringLiteral("DATE_DEB_EX_1"), debut}, {QStringLiteral("DATE_FIN_EX_1"), fin}, {QStringLiteral("DATE_DEB_EX_2"), debut},
                    {QStringLiteral("DATE_FIN_EX_2"), fin}}},
            {QStringLiteral("EXECUTE PROCEDURE CALCUL_CA_INIT_DEP(:DATE_DEB, :DATE_FIN, :ENTITE_RAISOC)"),
                {{QStringLiteral("DATE_DEB"), DebutExerciceCourant}, {QStringLiteral("DATE_FIN"), FinExerciceCourant},
                    {QStringLiteral("ENTITE_RAISOC"), ToutesEntites}}}});
}

// The list from its creation to its grid shown with its first rows and its totals: cold on a
// connection just made, nothing of the database in the engine's cache yet; warm after an opening.
void OuvertureListe(benchmark::State& state, bool Froide)
{
    MesurerOuverture(
        state, Froide,
        [] {
            auto* liste = new TFrmAchat(nullptr, DebutExerciceCourant, FinExerciceCourant);
            liste->show();
            return liste;
        },
        [](QWidget& Fenetre, QString& Detail) {
            auto& liste = static_cast<TFrmAchat&>(Fenetre);
            Detail = QStringLiteral("total ") + liste.LblMontantTTC->text();
            return liste.MdAchat->TblAchat.FetchedCount();
        },
        QStringLiteral("objectif < 300 ms"), LireBrut);
}

BENCHMARK_CAPTURE(OuvertureListe, achats_froide, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OuvertureListe, achats_chaude, false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    Donnees donnees;
    return LancerBenchmarksFenetres(argc, argv, [&] { return donnees.Ouvrir(); });
}
