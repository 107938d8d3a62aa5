// The recapitulative CA3 report: its lines from the accounting lines of the period on either
// basis, its balance lines, and the report's own family of box filters.
#include "ClientDataSet.h"
#include "FiltresCases.h"
#include "OutilsDonnees.h"
#include "RapportRecapFixture.h"

namespace {

using RapportRecap = RapportRecapFixture;

// The fixture's clock stands on 15 February 2025, so the current quarter is the first one.
TEST_F(RapportRecap, OpensOnTheCurrentQuarter)
{
    EXPECT_EQ(md->Periode(), QStringLiteral("Trimestre courant"));
    EXPECT_EQ(md->DateDebut(), DebutT1);
    EXPECT_EQ(md->DateFin(), FinT1);
}

TEST_F(RapportRecap, AnEmptyPeriodShowsADashOnEveryLine)
{
    // The two bases read through different queries, so both must give zeros on an empty period, in
    // all the boxes the module names.
    for (const char* gestion : {"D", "E"}) {
        SCOPED_TRACE(gestion);
        base(gestion);
        calculer();
        for (const QString& champ : TMdRapportRecapTVA::Champs())
            EXPECT_EQ(md->CdsRapportTVA.FieldByName(champ).DisplayText().trimmed(), QStringLiteral("-")) << champ.toStdString();
    }
}

TEST_F(RapportRecap, TheBalanceIsACreditOrATaxDueNeverBoth)
{
    const struct {
        double Brute;
        double Deductible;
        double Credit; // 25 and 27
        double Due; // 28 and 32
    } cas[] = {{1000, 1250, 250, 0}, {1250, 1000, 0, 250}, {1000, 1000, 0, 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Brute);
        // Without this the sales and purchases of the cases would add up.
        sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA"));
        // Five times the tax at 20 % gives back the gross VAT wanted: 1 000 is posted as a sale of
        // 5 000.
        vente("FA1", "03", c.Brute * 5, 0.2);
        deductible(c.Deductible);
        calculer();
        EXPECT_DOUBLE_EQ(caseRapport("CASE_16"), c.Brute);
        EXPECT_DOUBLE_EQ(caseRapport("CASE_23"), c.Deductible);
        EXPECT_DOUBLE_EQ(caseRapport("CASE_25"), c.Credit);
        EXPECT_DOUBLE_EQ(caseRapport("CASE_27"), c.Credit);
        EXPECT_DOUBLE_EQ(caseRapport("CASE_28"), c.Due);
        EXPECT_DOUBLE_EQ(caseRapport("CASE_32"), c.Due);
        // A zero balance must read as a dash. The third case, where tax and deduction are equal,
        // checks it with neither a credit nor a tax due.
        if (c.Due == 0) {
            EXPECT_EQ(texte("CASE_28"), QStringLiteral("-"));
            EXPECT_EQ(texte("CASE_32"), QStringLiteral("-"));
        }
    }
    EXPECT_EQ(texte("CASE_16"), QStringLiteral("1 000,00"));
}

TEST_F(RapportRecap, TheTaxAtTenPercentKeepsThreeDecimalsInTheGrossVat)
{
    // Amounts below the cent, as no posting of the program writes them.
    vente("FA1", "02", 123.456, 0.1);
    calculer();
    // The record already holds the computed amounts, so the checks below do not need the lines any
    // more.
    sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA"));
    EXPECT_EQ(texte("CASE_9BT"), QStringLiteral("12,35"));
    EXPECT_DOUBLE_EQ(caseRapport("CASE_9BT"), 12.346);
    EXPECT_DOUBLE_EQ(caseRapport("CASE_16"), 12.346);
    EXPECT_DOUBLE_EQ(caseRapport("CASE_9B"), 123.46);
}

TEST_F(RapportRecap, BoxOneFollowsTheBasis)
{
    vente("FA1", "03", 1000, 0.2);
    // A part payment, 600 of the 1 000 with its 120 of VAT, so that the two bases give different
    // amounts in box 01.
    recette(QStringLiteral("FA1"), QStringLiteral("FA"), QDate(2025, 2, 10), 600, 120);
    // A receipt of another kind of document adds nothing.
    recette(QStringLiteral("FA1"), QStringLiteral("AC"), QDate(2025, 2, 11), 50, 10);
    const struct {
        const char* Gestion;
        double Case01;
    } cas[] = {{"D", 1000}, {"E", 600}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Gestion);
        base(c.Gestion);
        calculer();
        EXPECT_DOUBLE_EQ(caseRapport("CASE_01"), c.Case01);
        // Only box 01 changes source with the basis; the tax still comes from the VAT line, 200 in
        // both cases.
        EXPECT_DOUBLE_EQ(caseRapport("CASE_08T"), 200);
    }
}

TEST_F(RapportRecap, BoxSevenBIsZeroOnDebitsAndKeepsTheEarlierDepositsOnReceipts)
{
    vente("FA1", "03", 1000, 0.2);
    // The invoice is settled inside the quarter while its deposit was received in December, which
    // is what brings the deposit into box 7B.
    factureReglee("FA1", QDate(2025, 2, 10));
    recette(QStringLiteral("FA1"), QStringLiteral("FA"), QDate(2025, 2, 10), 1000, 200);
    // A deposit without VAT received before the period.
    acompte("AC1", "FA1", 0, 0, 300);
    recette(QStringLiteral("AC1"), QStringLiteral("AC"), QDate(2024, 12, 10), 300, 0);
    base("E");
    calculer();
    EXPECT_DOUBLE_EQ(caseRapport("CASE_7B"), 300);
    // Box 01 takes the invoice's receipt of 1 000 and the earlier deposit of 300.
    EXPECT_DOUBLE_EQ(caseRapport("CASE_01"), 1300);
    // The same data computed again on debits, so the zero below comes from the basis and not from
    // missing rows.
    base("D");
    calculer();
    EXPECT_DOUBLE_EQ(caseRapport("CASE_7B"), 0);
}

TEST_F(RapportRecap, BoxSeventeenShowsTheIntraCommunityVatOutsideEveryTotal)
{
    LigneTVA autoliquidee;
    autoliquidee.Compte = QStringLiteral("4452700000");
    autoliquidee.Code = QStringLiteral("43");
    autoliquidee.Credit = 100;
    autoliquidee.Base = 500;
    autoliquidee.Achat = 1;
    ligneTVA(autoliquidee);
    calculer();
    EXPECT_DOUBLE_EQ(caseRapport("CASE_17"), 100);
    EXPECT_DOUBLE_EQ(caseRapport("CASE_08T"), 100);
    EXPECT_DOUBLE_EQ(caseRapport("CASE_16"), 100);
    EXPECT_DOUBLE_EQ(caseRapport("CASE_28"), 100);
}

TEST_F(RapportRecap, TheTwoSignsOfBoxNineteenCancelOnTheLinesBothQueriesTake)
{
    LigneTVA immobilisation;
    immobilisation.Compte = QStringLiteral("4452200000");
    immobilisation.Code = QStringLiteral("23");
    immobilisation.Debit = 200;
    immobilisation.Achat = 1;
    ligneTVA(immobilisation);
    // Starts from a copy to keep the purchase number; account, code and amount are then replaced.
    LigneTVA autoliquidee = immobilisation;
    autoliquidee.Compte = QStringLiteral("4456210000");
    autoliquidee.Code = QStringLiteral("32");
    autoliquidee.Debit = 50;
    ligneTVA(autoliquidee);
    calculer();
    // Code 23 on another account than the two of immobilisations is in both queries of box 19
    // and cancels out; code 32 is in the second alone.
    EXPECT_DOUBLE_EQ(caseRapport("CASE_19"), 50);
}

// The report's family against the return's, on the lines it tells apart: a manual entry on a
// purchase's account, a sale's VAT on an account of no collected VAT, a line without amount.
TEST_F(RapportRecap, TheReportsFiltersTakeTheSideByThePurchaseAloneAndAnyVatAccount)
{
    // No purchase number is set, only the origin "E", on a reverse-charge account: the report and
    // the return are expected to disagree on it.
    LigneTVA manuelle;
    manuelle.Compte = QStringLiteral("4452700000");
    manuelle.Code = QStringLiteral("43");
    manuelle.Credit = 40;
    manuelle.Provenance = QStringLiteral("E");
    manuelle.Piece = QStringLiteral("OD1");
    ligneTVA(manuelle);
    // Takes the collected VAT flag off the account that vente posts to, so that a filter relying
    // on the flag drops the sale's VAT line.
    sql(QStringLiteral("UPDATE PLAN_COMPTABLE SET TVA_COLL = 'F' WHERE NUMERO = '4457110000'"));
    vente("FA1", "03", 100, 0.2);
    LigneTVA nulle;
    nulle.Compte = QStringLiteral("4457110000");
    nulle.Code = QStringLiteral("03");
    nulle.Piece = QStringLiteral("FA0");
    ligneTVA(nulle);

    // Runs the SQL of a single box query over the quarter and returns the piece numbers it takes,
    // which shows which lines were chosen and not just their sum.
    const auto pieces = [this](const QString& Requete, bool Encaissement, const TFamilleFiltres& Famille) {
        TSQuery requete;
        requete.SetSQL(SqlCase(FiltreCase(Requete), Encaissement ? TTranche::PeriodeEncaissement : TTranche::Periode, Famille));
        donnees::Rouvrir(requete, {{"DATE_DEBUT", DebutT1}, {"DATE_FIN", FinT1}});
        QStringList lues;
        for (requete.First(); !requete.Eof(); requete.Next())
            lues << donnees::Champ(requete, "DF_NUM").AsString();
        return lues;
    };
    // On 08b the return takes the manual entry and the report does not. On 08 the report takes the
    // sale's VAT whatever the flag, while the return takes nothing. The line without amount passes
    // on debits and is dropped on receipts.
    const struct {
        const char* Requete;
        bool Encaissement;
        QStringList Rapport;
        QStringList Declaration;
    } cas[] = {
        {"08b", false, {}, {QStringLiteral("OD1")}},
        {"08", false, {QStringLiteral("FA0"), QStringLiteral("FA1")}, {}},
        {"08", true, {QStringLiteral("FA1")}, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Requete);
        const QString requete = QString::fromLatin1(c.Requete);
        QStringList rapport = pieces(requete, c.Encaissement, FamilleRapportCA3(c.Encaissement));
        // The lists are compared in order, so the pieces are sorted first. The return's lists hold
        // one piece at most and need no sorting.
        rapport.sort();
        EXPECT_EQ(rapport, c.Rapport);
        // The empty family stands for the return's own filters.
        EXPECT_EQ(pieces(requete, c.Encaissement, {}), c.Declaration);
    }
    calculer();
    // The whole report agrees with the filters: only the sale's 20 counts, where the manual entry
    // would have brought it to 60.
    EXPECT_DOUBLE_EQ(caseRapport("CASE_08T"), 20);
    EXPECT_DOUBLE_EQ(caseRapport("CASE_08"), 100);
    // The line without amount, which the books' checks refuse, goes.
    sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA WHERE DF_NUM = 'FA0'"));
}

TEST_F(RapportRecap, EachBuildStartsFromAFreshRecord)
{
    vente("FA1", "03", 1000, 0.2);
    calculer();
    // A second run over the same lines must still give 200; adding to the earlier record would
    // give 400.
    calculer();
    EXPECT_DOUBLE_EQ(caseRapport("CASE_08T"), 200);
    // The bounds are swapped so that no line can fall between them. The dash then shows that the
    // 200 of the previous run was not kept.
    md->DefinirDates(FinT1, DebutT1);
    calculer();
    EXPECT_EQ(texte("CASE_08T"), QStringLiteral("-"));
}

} // namespace
