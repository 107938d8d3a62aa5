// The profit and loss of lines posted by the real procedures: its amounts on the screen, read from
// their labels, the print record, the details, the result of a period and the print.
#include "EtatsAnnuelsFixture.h"
#include "FCptResultat.h"
#include "FSelEtatsAnnuels.h"
#include "MCptResultat.h"
#include "ModalDriver.h"

namespace {

// Each test posts its entries first, then opens the screen, since the figures are read when the
// window shows. Debut and Fin repeat the default dates of afficher for the calls that need the
// period by name.
struct CptResultat : EtatsAnnuelsFixture {
    // July 2027, compared with July 2026: both years open, nothing posted by the ground.
    const QDate Debut{2027, 7, 1};
    const QDate Fin{2027, 7, 31};

    // The screen of the period as the dashboard opens it; Lire reads it open.
    void afficher(const std::function<void(QWidget*)>& Lire, const QDate& D = {2027, 7, 1}, const QDate& F = {2027, 7, 31})
    {
        // The step is queued before the opening call, because that call returns only once the
        // modal window is closed. The by-reference captures stay valid for the same reason: the
        // step runs inside afficher.
        OnNextModal(QStringLiteral("FrmCptResultat"), [&](QWidget* e) {
            Lire(e);
            ClickButton(e, QStringLiteral("BtnFermer"));
        });
        AfficherCompteResultat(nullptr, D, F);
        // Without this check a screen that never opened would leave Lire unrun and the test green.
        ExpectModalStepsDone();
    }
};

// Products of 10 000 less charges of 12 500 give -2 500, written "(2 500)". On the charges side
// the general total adds that loss, 12 500 - 2 500 = 10 000, and so meets the total of the
// products.
TEST_F(CptResultat, ALossShowsInParenthesesAndBothGeneralTotalsAreTheProducts)
{
    // Only the line on 706 reaches the statement: 411 is a customer account, outside classes 6 and
    // 7. In the next entry only 626 does.
    ecrire(QDate(2027, 7, 5), {{"4110000000", 10000, 0}, {"7060000000", 0, 10000}});
    ecrire(QDate(2027, 7, 6), {{"6260000000", 12500, 0}, {"5121000000", 0, 12500}});
    afficher([](QWidget* e) {
        EXPECT_EQ(texte(e, QStringLiteral("LblBenefPertesN")), QStringLiteral("(2 500)"));
        EXPECT_EQ(texte(e, QStringLiteral("LblTotalGenN")), QStringLiteral("10 000"));
        EXPECT_EQ(texte(e, QStringLiteral("LblTotalGenPN")), QStringLiteral("10 000"));
        EXPECT_EQ(texte(e, QStringLiteral("LblTotChargesN")), QStringLiteral("12 500"));
        EXPECT_EQ(texte(e, QStringLiteral("LblP2N")), QStringLiteral("10 000"));
        // Nothing is posted in July 2026, and a zero amount is written as an empty text, not as
        // "0".
        EXPECT_EQ(texte(e, QStringLiteral("LblBenefPertesN1")), QString());
        // The totals open no detail.
        for (const char* total : {"LblTotalN", "LblTotChargesN", "LblTotalGenN", "LblTotalPN1", "LblTotChargesPN", "LblTotalGenPN"})
            cliquer(e, QString::fromLatin1(total));
    });
    // A click on a rubric without data shows an information box, so an empty list of messages
    // shows that the totals did not react to the clicks.
    EXPECT_TRUE(messages.calls().empty());
}

// The same amount is read twice: rounded to the unit on the labels, and with its cents in the
// record that feeds the print.
TEST_F(CptResultat, AmountsShowInWholeUnitsAndThePrintRecordKeepsTheCents)
{
    ecrire(QDate(2027, 7, 5), {{"6070000000", 1234567.5, 0}, {"5121000000", 0, 1234567.5}});
    // A credit on a charge account, dated in the comparison period, makes a negative charge: -100
    // in the N1 column, written in parentheses.
    ecrire(QDate(2026, 7, 5), {{"5121000000", 100, 0}, {"6070000000", 0, 100}});
    afficher([](QWidget* e) {
        EXPECT_EQ(texte(e, QStringLiteral("LblA1N")), QStringLiteral("1234 568"));
        EXPECT_EQ(texte(e, QStringLiteral("LblA1N1")), QStringLiteral("( 100)"));
        EXPECT_EQ(texte(e, QStringLiteral("LblTotalN")), QStringLiteral("1234 568"));
        // The module is read while the screen is open. A fatal failure here leaves only this
        // lambda, so afficher still closes the window.
        ASSERT_NE(MdCptResultat, nullptr);
        // Amounts are compared as whole cents, 1234567.5 giving 123456750, so that no
        // floating-point remainder can upset the equality.
        EXPECT_EQ(Centimes(MdCptResultat->Valeur(QStringLiteral("A1N"))), 123456750);
        EXPECT_EQ(Centimes(MdCptResultat->Valeur(QStringLiteral("TOTAL2_CHRG_N"))), 123456750);
        EXPECT_EQ(Centimes(MdCptResultat->Valeur(QStringLiteral("A1N1"))), -10000);
    });
}

// The charge is dated in 2026 and the screen opened on 2027, so only the N1 column is filled. 2818
// is a balance sheet account and takes no part in the loss of 300.
TEST_F(CptResultat, ADepreciationOfTheYearBeforeShowsAndOpensItsAccount)
{
    ecrire(QDate(2026, 7, 20), {{"6811000000", 300, 0}, {"2818000000", 0, 300}});
    afficher([this](QWidget* e) {
        EXPECT_EQ(texte(e, QStringLiteral("LblA9N1")), QStringLiteral(" 300"));
        EXPECT_EQ(texte(e, QStringLiteral("LblA9N")), QString());
        EXPECT_EQ(texte(e, QStringLiteral("LblBenefPertesN1")), QStringLiteral("( 300)"));
        // This second step is queued while the first window is still open, just before the click
        // that opens the detail over it.
        OnNextModal(QStringLiteral("FrmDetailRubrique"), [](QWidget* d) {
            EXPECT_EQ(lignesDetail(d), QStringList{QStringLiteral("6811000000|300,00")});
            // The label keeps the leading space of its pattern, whereas lignesDetail trims the
            // amounts of the list, hence " 300,00" here and "300,00" above.
            EXPECT_EQ(texte(d, QStringLiteral("LblSolde")), QStringLiteral(" 300,00"));
            ClickButton(d, QStringLiteral("BtnFermer"));
        });
        cliquer(e, QStringLiteral("LblA9N1"));
        // Nothing in the year: the box, no window.
        cliquer(e, QStringLiteral("LblA9N"));
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Aucune donnée pour cette rubrique")});
    });
}

// The tax lowers the result, so the same 40 reads as positive in its own rubric and as negative in
// the result and in the detail of the result.
TEST_F(CptResultat, A690ChargeCountsWithTheIncomeTaxAndInTheResultsDetail)
{
    ecrire(QDate(2027, 7, 8), {{"6900000000", 40, 0}, {"5121000000", 0, 40}});
    // Debit and credit on the same account within one entry: 706 has lines in the period, but its
    // balance is 25 - 25 = 0.
    ecrire(QDate(2027, 7, 9), {{"7060000000", 25, 0}, {"7060000000", 0, 25}});
    afficher([](QWidget* e) {
        EXPECT_EQ(texte(e, QStringLiteral("LblImpBenefN")), QStringLiteral(" 40"));
        EXPECT_EQ(texte(e, QStringLiteral("LblBenefPertesN")), QStringLiteral("( 40)"));
        OnNextModal(QStringLiteral("FrmDetailRubrique"), [](QWidget* d) {
            EXPECT_EQ(lignesDetail(d), QStringList{QStringLiteral("6900000000|- 40,00")});
            EXPECT_EQ(texte(d, QStringLiteral("LblSolde")), QStringLiteral("- 40,00"));
            ClickButton(d, QStringLiteral("BtnFermer"));
        });
        cliquer(e, QStringLiteral("LblBenefPertesN"));
        // 706 balances to zero: an empty list and a zero total.
        OnNextModal(QStringLiteral("FrmDetailRubrique"), [](QWidget* d) {
            EXPECT_TRUE(lignesDetail(d).isEmpty());
            EXPECT_EQ(texte(d, QStringLiteral("LblSolde")), QStringLiteral("0,00"));
            EXPECT_EQ(texte(d, QStringLiteral("LblSoldeFiscal")), QStringLiteral("0"));
            ClickButton(d, QStringLiteral("BtnFermer"));
        });
        cliquer(e, QStringLiteral("LblP2N"));
    });
    // A rubric whose lines cancel out still opens its window. The "Aucune donnée" box belongs to
    // rubrics without any line, such as LblA9N in the test above.
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
}

// The flag chooses what is summed: true gives products less charges, 10000.50 - 2500.25 = 7500.25,
// and false gives the products alone, 10000.50.
TEST_F(CptResultat, TheResultOfAPeriodRoundsEachRubricBeforeTheSum)
{
    ecrire(QDate(2027, 7, 5), {{"4110000000", 10000.50, 0}, {"7060000000", 0, 10000.50}});
    ecrire(QDate(2027, 7, 6), {{"6260000000", 2500.25, 0}, {"5121000000", 0, 2500.25}});
    EXPECT_EQ(Centimes(CalculResultatPeriode(true, Debut, Fin)), 750025);
    EXPECT_EQ(Centimes(CalculResultatPeriode(false, Debut, Fin)), 1000050);
    // A period without lines gives zero, and August is still empty at this point. The next lines
    // fill it.
    EXPECT_EQ(Centimes(CalculResultatPeriode(true, QDate(2027, 8, 1), QDate(2027, 8, 31))), 0);

    home.allowFaultyEntries(QStringLiteral("amounts below the cent, which no posting writes"));
    // 706 and 710 belong to two rubrics of 0.004 each. Rounded first, both give 0.00 and the
    // result is 0; summed first, 0.008 would round to 0.01.
    inscrire(QDate(2027, 8, 5), {{"5121000000", 0.008, 0}, {"7060000000", 0, 0.004}, {"7100000000", 0, 0.004}});
    EXPECT_EQ(Centimes(CalculResultatPeriode(true, QDate(2027, 8, 1), QDate(2027, 8, 31))), 0);
    // Over both months 706 holds 10000.504, which rounds to 10000.50, and 710 adds nothing.
    // Without the rounding by rubric the result would be 7500.258 and show as 750026 cents.
    EXPECT_EQ(Centimes(CalculResultatPeriode(true, QDate(2027, 7, 1), QDate(2027, 8, 31))), 750025);
}

TEST_F(CptResultat, TheDialogOpensTheScreenOnItsPeriodAndPrintsIt)
{
    ecrire(QDate(2027, 7, 5), {{"4110000000", 1500, 0}, {"7070000000", 0, 1500}});
    // Filled while the screen is open, since printing goes through its button, and examined once
    // both windows are closed.
    QString imprime;
    ouvrirEcran(QStringLiteral("FrmSelCptResultat"), QStringLiteral("FrmCptResultat"), AfficherSelCptResultat, Debut, Fin, [&](QWidget* e) {
        EXPECT_EQ(texte(e, QStringLiteral("LblEdition")), QStringLiteral("Edition du 01/07/2027 au 31/07/2027"));
        EXPECT_EQ(texte(e, QStringLiteral("LblEntreprise")), QStringLiteral("Entreprise : Ombrix Conseil"));
        EXPECT_EQ(texte(e, QStringLiteral("LblP1N")), QStringLiteral("1 500"));
        imprime = imprimer(e);
    });
    // Each text is searched for on its own, so neither the order nor the place on the page is
    // checked. fromUtf8 is needed for the accented literals.
    for (const char* t : {"Compte de résultat synthétique", "Période sélectionnée du :", "01/07/2027", "31/07/2027", "Entreprise Ombrix Conseil",
             "Vente de marchandises", "1 500", "BENEFICE OU PERTE", "Page 1/1", "Edité le "})
        EXPECT_TRUE(imprime.contains(QString::fromUtf8(t))) << t << "\n" << imprime.toStdString();
}

// No screen is opened: the module is calculated directly and handed to the edition. The period
// crosses a year and ends on 29 February, so both dates must come through unchanged.
TEST_F(CptResultat, ThePreviewSavesThePdfUnderThePeriodsDates)
{
    const QDate debut(2023, 3, 1), fin(2024, 2, 29);
    TMdCptResultat m;
    m.Calculer(debut, fin);
    QString imprime;
    // The call also fills imprime, so the two checks on the text must come after it.
    EXPECT_EQ(enregistrerApercu(QStringLiteral("CR"), m, debut, fin, imprime), QStringLiteral("Compte de résultat.pdf-01032023-29022024.pdf"));
    EXPECT_TRUE(imprime.contains(QStringLiteral("01/03/2023"))) << imprime.toStdString();
    EXPECT_TRUE(imprime.contains(QStringLiteral("29/02/2024"))) << imprime.toStdString();
}

} // namespace
