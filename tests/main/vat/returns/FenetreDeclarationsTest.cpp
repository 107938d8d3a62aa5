// The returns window: the actions each state of a return allows, the header of the period in
// course and of a declared return, the preparation and the recapitulative print handed to their
// windows.

#include "DeclarationsTVAFixture.h"
#include "FDeclaTVA_1.h"
#include "Grille.h"
#include "LectureListe.h"
#include "MDeclaTVA.h"
#include "ModalDriver.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "UClasses.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using donnees::S;

namespace {

struct FenetreDeclarations : DeclarationsTVAFixture {
    QStringList entete(const TFrmDeclaTVA_1& Fenetre)
    {
        // The order is title, amount due, collected, deductible, credit carried, period. The
        // expected lists in the tests follow it position by position.
        return {Fenetre.LblEntete->text(), Fenetre.LblTVADue->text(), Fenetre.LblTVACollectee->text(), Fenetre.LblTVADeductible->text(),
            Fenetre.LblReportCreditTVA->text(), Fenetre.LblPeriode->text()};
    }
};

TEST_F(FenetreDeclarations, TheActionsFollowTheStateOfTheCurrentReturn)
{
    const struct {
        const char* Etat;
        // The payment separates the two paid states: with 50 paid only the print remains, with 0
        // paid the refund and its request open as well.
        double Paiement;
        const char* Actions;
    } cas[] = {
        {"Déclarée", 0, "-AI-F-"},
        {"Déclarée et payée", 50, "--I---"},
        {"Déclarée et payée", 0, "--IR-D"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Etat);
        // Each round inserts return 1 again and expects the period in course to be number 2, so
        // both tables must be emptied first.
        sql(QStringLiteral("DELETE FROM DECLARATION_TVA_CA3"));
        sql(QStringLiteral("DELETE FROM DECLA_TVA"));
        declaration(1, DebutT1, FinT1, QString::fromUtf8(c.Etat), 50, c.Paiement);
        fenetre([&](TFrmDeclaTVA_1& f) {
            // The period in course was opened after the declared one, and comes first.
            EXPECT_EQ(actions(f), QStringLiteral("P-----"));
            // The window created this period itself when it opened; the declared return holds ID
            // 1, so the new one takes 2.
            EXPECT_EQ(f.Module().TblListeDeclaTVA.FieldByName(QStringLiteral("ID")).AsInteger(), 2);
            allerA(f, 1);
            EXPECT_EQ(actions(f), QString::fromLatin1(c.Actions));
            // Going back up must bring back the actions of the period in course, not keep those of
            // the declared return.
            ClickButton(&f, QStringLiteral("BtnPrec"));
            EXPECT_EQ(actions(f), QStringLiteral("P-----"));
        });
    }
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}

TEST_F(FenetreDeclarations, AClickedRowBringsItsHeaderActionsAndArrowsAtOnce)
{
    // 1000 collected less 400 deductible gives the 600 expected in the header after the click.
    declaration(1, DebutT1, FinT1, S("Déclarée"), 600, 0, {{QStringLiteral("CASE_16A"), 1000}, {QStringLiteral("CASE_20A"), 400}});
    const auto cliquer = [](TFrmDeclaTVA_1& f, int Ligne) {
        // visualRect answers in the coordinates of the viewport, so the click must be sent to the
        // viewport and not to the grid itself.
        const QRect zone = f.DbgFD->visualRect(f.DbgFD->model()->index(Ligne, 0));
        QTest::mouseClick(f.DbgFD->viewport(), Qt::LeftButton, {}, zone.center());
    };
    fenetre([&](TFrmDeclaTVA_1& f) {
        EXPECT_EQ(actions(f), QStringLiteral("P-----"));
        // The declared return, second in the list, clicked as soon as the window shows.
        cliquer(f, 1);
        // Checked right after the click, with no wait in between: the data, the header, the
        // buttons and the arrows must all have followed already.
        EXPECT_EQ(f.Module().TblListeDeclaTVA.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
        EXPECT_EQ(f.LblPeriode->text(), QStringLiteral("01/01/2025 au 31/03/2025"));
        EXPECT_EQ(f.LblTVADue->text(), S("600,00 €"));
        EXPECT_EQ(actions(f), QStringLiteral("-AI-F-"));
        // On the second row, first and previous are available. On the top row, further down, these
        // two are off and next and last are on.
        EXPECT_EQ(EtatsNavigation(&f).mid(0, 2), (QList<bool>{true, true}));
        cliquer(f, 0);
        EXPECT_EQ(actions(f), QStringLiteral("P-----"));
        // The new period starts the day after the declared one ends and covers a quarter, April to
        // June.
        EXPECT_EQ(f.LblPeriode->text(), QStringLiteral("01/04/2025 au 30/06/2025"));
        EXPECT_EQ(EtatsNavigation(&f), (QList<bool>{false, false, true, true}));
    });
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}

TEST_F(FenetreDeclarations, AStateTheProgramNeverWritesTurnsEveryActionOffWithTheSupportMessage)
{
    declaration(1, DebutT1, FinT1, QStringLiteral("Suspendue"));
    // No move is made: the window opens directly on this return, so the buttons are read as they
    // stand at opening.
    fenetre([&](TFrmDeclaTVA_1& f) { EXPECT_EQ(actions(f), QStringLiteral("------")); });
    const QString texte
        = S("Une erreur s'est produite pour déterminer l'état de la déclaration de TVA, veuillez contacter le support à ") + MailSupport();
    // Needed before the loop, which would pass on an empty list. The message may come more than
    // once, but every error must be this one.
    EXPECT_FALSE(messages.textsOf(Kind::Erreur).isEmpty());
    for (const QString& lu : messages.textsOf(Kind::Erreur))
        EXPECT_EQ(lu, texte);
}

TEST_F(FenetreDeclarations, AnEmptyListTurnsNavigationAndActionsOff)
{
    // No fiscal year and no liability date: no period to open.
    sql(QStringLiteral("DELETE FROM EXERCICES"));
    fenetre([&](TFrmDeclaTVA_1& f) {
        // Confirms that no period was opened, so the dashes read next come from an empty list and
        // not from a state.
        EXPECT_TRUE(f.Module().TblListeDeclaTVA.IsEmpty());
        EXPECT_EQ(actions(f), QStringLiteral("------"));
        for (QPushButton* b : {f.Navigation->BtnFirst, f.Navigation->BtnPrec, f.Navigation->BtnSuiv, f.Navigation->BtnLast})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    });
}

TEST_F(FenetreDeclarations, ThePaymentsTabWithoutARowTurnsNavigationAndActionsOff)
{
    declaration(1, DebutT1, FinT1, S("Déclarée"), 50);
    fenetre([&](TFrmDeclaTVA_1& f) {
        // No payment was recorded, so this tab has no current row even though the list of returns
        // has two.
        ClickButton(&f, QStringLiteral("LblPnlPaiement"));
        EXPECT_TRUE(f.PnlDeclaration->isHidden());
        EXPECT_EQ(actions(f), QStringLiteral("------"));
        EXPECT_FALSE(f.Navigation->BtnSuiv->isEnabled());
        // Returning to the first tab must restore the buttons of the period in course, and next is
        // on again because the declared return lies below it.
        ClickButton(&f, QStringLiteral("LblOnlDecla"));
        EXPECT_EQ(actions(f), QStringLiteral("P-----"));
        EXPECT_TRUE(f.Navigation->BtnSuiv->isEnabled());
    });
}

TEST_F(FenetreDeclarations, TheHeaderShowsThePeriodInCourseThenADeclaredReturnFromItsRecord)
{
    const QString periode = QStringLiteral("01/01/2025 au 31/03/2025");
    const struct {
        // These three boxes add up to the deductible figure: 50 + 300 + 25 shows as 375.
        double Case19A, Case20A, Case21A;
        QStringList Entete;
    } cas[] = {
        {0, 300, 0, {S("TVA due pour la période"), S("600,00 €"), S("1 000,00 €"), S("300,00 €"), S("100,00 €"), periode}},
        {0, 1000, 0, {S("Crédit TVA pour la période"), S("100,00 €"), S("1 000,00 €"), S("1 000,00 €"), S("100,00 €"), periode}},
        // Lines 19 and 21 are deductible as much as line 20.
        {50, 300, 25, {S("TVA due pour la période"), S("525,00 €"), S("1 000,00 €"), S("375,00 €"), S("100,00 €"), periode}},
    };
    for (const auto& c : cas) {
        // The sums 300, 1000 and 375 differ, so the trace tells which case failed.
        SCOPED_TRACE(c.Case19A + c.Case20A + c.Case21A);
        sql(QStringLiteral("DELETE FROM DECLARATION_TVA_CA3"));
        sql(QStringLiteral("DELETE FROM DECLA_TVA"));
        // The amount due is 1000 less the deductible boxes less the 100 carried: 600, then -100,
        // shown as a credit of 100, then 525. The list row keeps 600 in all three cases, so the
        // last two show that the header reads the record.
        declaration(1, DebutT1, FinT1, S("Déclarée"), 600, 0,
            {{QStringLiteral("CASE_16A"), 1000}, {QStringLiteral("CASE_19A"), c.Case19A}, {QStringLiteral("CASE_20A"), c.Case20A},
                {QStringLiteral("CASE_21A"), c.Case21A}, {QStringLiteral("CASE_22A"), 100}});
        fenetre([&](TFrmDeclaTVA_1& f) {
            // Nothing posted in the second quarter and no credit carried from the first.
            EXPECT_EQ(entete(f),
                (QStringList{S("Crédit TVA pour la période"), S("0 €"), S("0 €"), S("0 €"), S("0 €"), QStringLiteral("01/04/2025 au 30/06/2025")}));
            // The same window must replace the header of the empty period by that of the declared
            // return.
            allerA(f, 1);
            EXPECT_EQ(entete(f), c.Entete);
        });
    }
}

TEST_F(FenetreDeclarations, ACreditCarriedToThePeriodInCourseShowsWithoutItsSign)
{
    // The credit of 250 left by the first quarter is what the next period starts with.
    declaration(1, DebutT1, FinT1, S("Déclarée et payée"), 0, 0, {{QStringLiteral("CASE_27"), 250}, {QStringLiteral("CASE_27A"), 250}});
    fenetre([&](TFrmDeclaTVA_1& f) {
        EXPECT_EQ(entete(f),
            (QStringList{
                S("Crédit TVA pour la période"), S("250,00 €"), S("0 €"), S("0 €"), S("250,00 €"), QStringLiteral("01/04/2025 au 30/06/2025")}));
        // Only the display drops the sign: with nothing collected or deducted, the list row keeps
        // 0 - 250 = -250, and the title says that it is a credit.
        EXPECT_DOUBLE_EQ(f.Module().TblListeDeclaTVA.FieldByName(QStringLiteral("MONTANT_DU")).AsFloat(), -250);
    });
}

TEST_F(FenetreDeclarations, PreparingWritesTheRecordOfThePeriodThenOpensTheCa3Window)
{
    // No return exists beforehand, so the window opens the first period of the fiscal year,
    // January to March, although the clock is in June.
    fenetre([&](TFrmDeclaTVA_1& f) {
        ClickButton(&f, QStringLiteral("BtnPreparerDecla"));
        const TSQuery& record = f.Module().TblDeclaTVA;
        EXPECT_EQ(record.FieldByName(QStringLiteral("DATE_DEBUT")).AsDateTime().date(), DebutT1);
        EXPECT_EQ(record.FieldByName(QStringLiteral("DATE_FIN")).AsDateTime().date(), FinT1);
        EXPECT_EQ(record.FieldByName(QStringLiteral("ETAT_DECLARATION")).AsString(), QStringLiteral("E"));
        EXPECT_EQ(record.FieldByName(QStringLiteral("PERIODICITE")).AsString(), QStringLiteral("Trimestrielle"));
        EXPECT_EQ(record.State(), dsBrowse);
        // Browse state together with pending updates means the record is posted in the dataset but
        // not yet written to the database.
        EXPECT_TRUE(record.UpdatesPending());
    });
    EXPECT_EQ(preparations, std::vector<int>{1});
    // The record waits for the save of the list row, which closing the window drops.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLARATION_TVA_CA3")).toInt(), 0);
}

TEST_F(FenetreDeclarations, TheRecapitulativePrintNeedsTheRecordOfTheReturn)
{
    // The last argument leaves return 1 without its CA3 record, while return 2 gets one.
    declaration(1, DebutT1, FinT1, S("Déclarée"), 50, 0, {}, false);
    declaration(2, QDate(2025, 4, 1), QDate(2025, 6, 30), S("Déclarée"), 50);
    fenetre([&](TFrmDeclaTVA_1& f) {
        // The later quarter comes first in the list and allerA only moves down, so return 2 must
        // be visited before return 1.
        allerA(f, 2);
        ClickButton(&f, QStringLiteral("BtnRecapitulatif"));
        allerA(f, 1);
        ClickButton(&f, QStringLiteral("BtnRecapitulatif"));
    });
    // Return 1 stops at the information message and never reaches the print window.
    EXPECT_EQ(recapitulatifs, std::vector<int>{2});
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{S("Aucun rapport de TVA à éditer")});
}

TEST_F(FenetreDeclarations, TheSimplifiedRegimeOpensWithThePreparationOfTheYearInCourseAndItsDepositsFigure)
{
    sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET REGIME_TVA = 'R'"));
    // The settings were loaded when the company was opened, so the new regime counts only after
    // this call.
    relireParametres();
    fenetre([&](TFrmDeclaTVA_1& f) {
        EXPECT_EQ(actions(f), QStringLiteral("P-----"));
        // Compares the pointer alone: the deposits label must exist under this regime, whatever
        // figure it shows.
        EXPECT_NE(f.LblAcompteTVA, nullptr);
    });
}

} // namespace
