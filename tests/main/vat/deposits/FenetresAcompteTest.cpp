// The deposit windows as the user drives them: the list, the entry of a notice with its month,
// boxes, save and declaration, the payment window, the help notice and the state of the actions.

#include "FenetresAcompteFixture.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using donnees::S;

namespace {

using FenetresAcompte = FenetresAcompteFixture;

// Drives the deposit windows through their controls and then checks what was shown, asked and
// stored. A test queues its answers to the confirmation questions and opens the list. From there
// it enters a month in the entry window, and from the list it may go on to declare or pay the
// deposit. Error messages are compared as whole lists, so an extra or repeated refusal fails the
// test. The stored deposit is read back only after the list has closed. The column reader assumes
// a single stored deposit, so a test creates one at most.
TEST_F(FenetresAcompte, AMonthOtherThanJulyOrDecemberIsRefusedAndTheFocusStaysOnIt)
{
    // No answer is queued here, because the month 06 is refused with an error instead of leading
    // to the confirmation question that 07 and 12 raise.
    liste([&](QWidget* Liste) {
        preparer(Liste, QStringLiteral("06/2025"), [](QWidget* Saisie) {
            EXPECT_EQ(Saisie->focusWidget(), Control<QWidget>(Saisie, QStringLiteral("EdMoisAnnee")));
            // The boxes stay disabled until a month is accepted, so nothing can be typed for a
            // period that does not exist.
            EXPECT_FALSE(actif(Saisie, "EdCase01"));
            EXPECT_FALSE(Control<QWidget>(Saisie, QStringLiteral("LblInformation"))->isVisible());
        });
    });
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{S("Le mois de saisie pour les acomptes doit être Juillet (07) ou décembre (12), veuillez vérifier votre saisie")});
    // A refused month must leave no trace: the deposit row may not be created before the month has
    // passed its check.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLA_TVA_ACOMPTE")).toInt(), 0);
}

// Follows a July deposit from the figures of the previous year's return to the stored row. The
// first save is refused for want of a declaration date, and the same window then declares the
// deposit, so the refusal must leave the entry usable.
TEST_F(FenetresAcompte, JulyAfterAReturnTakesItsLines57And52AndIsSavedAndDeclaredWithWhatItOwes)
{
    ca12(2024, 10001, 300);
    messages.answer(true); // the month
    messages.answer(true); // the save
    liste([&](QWidget* Liste) {
        // With no deposit in the list there is nothing to act on, so the four actions are off.
        EXPECT_EQ(actions(Liste), QStringLiteral("----"));
        preparer(Liste, QStringLiteral("07/2025"), [](QWidget* Saisie) {
            EXPECT_EQ(lu(Saisie, "EdCase01"), QStringLiteral("5501"));
            EXPECT_EQ(lu(Saisie, "EdCase02"), QStringLiteral("300"));
            EXPECT_EQ(lu(Saisie, "EdCase03"), QStringLiteral("5201"));
            EXPECT_TRUE(Control<QWidget>(Saisie, QStringLiteral("LblInformation"))->isVisible());
            EXPECT_EQ(lu(Saisie, "LblInformation"),
                S("L'acompte du mois de juillet s'élève à 55%  de la TVA due  l'année précédente (ligne 57 de la déclaration  CA12), celui du "
                  "mois de décembre s'élève à 40%"));
            // No declaration date: the save is refused on it.
            ClickButton(Saisie, QStringLiteral("BtnEnregistrer"));
            EXPECT_EQ(Saisie->focusWidget(), Control<QWidget>(Saisie, QStringLiteral("EdDateDeclaration")));
            declarer(Saisie, QStringLiteral("10/07/2025"));
        });
        // A declared deposit that still owes money can be modified, paid and printed; the refund
        // stays off.
        EXPECT_EQ(actions(Liste), QStringLiteral("MPR-"));
    });
    // Only the first question is compared, since the save may ask one of its own after it.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk).first(), S("Confirmez-vous l'avis de création de l'acompte pour le mois de juillet 2025?"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{S("La saisie de la date de déclaration est obligatoire")});
    EXPECT_DOUBLE_EQ(stocke("MONTANT_DU").toDouble(), 5201);
    // Nothing has been paid yet, so the balance equals the amount due, and the credit flag stays
    // F.
    EXPECT_DOUBLE_EQ(stocke("SOLDE").toDouble(), 5201);
    EXPECT_EQ(stocke("CREDIT").toString(), QStringLiteral("F"));
    EXPECT_EQ(stocke("ETAT").toString(), S("Déclarée"));
    EXPECT_EQ(stocke("MOIS_ANNEE").toString(), QStringLiteral("07/2025"));
}

// Covers the deposit of zero. There is nothing to pay, so declaring it also settles it: the state
// goes straight to paid and a payment row of 0 is written, which the payment panel leaves out.
TEST_F(FenetresAcompte, WithoutAReturnTheDepositOwesNothingAndItsZeroPaymentRowIsNotListed)
{
    messages.answer(true);
    liste([&](QWidget* Liste) {
        preparer(Liste, QStringLiteral("12/2025"), [](QWidget* Saisie) {
            for (const char* c : {"EdCase01", "EdCase02", "EdCase03", "EdCase05", "EdCase06", "EdCase07", "EdCase08"})
                EXPECT_EQ(lu(Saisie, c), QStringLiteral("0")) << c;
            EXPECT_FALSE(Control<QCheckBox>(Saisie, QStringLiteral("EdCase04"))->isChecked());
            declarer(Saisie, QStringLiteral("10/12/2025"));
        });
        // A settled deposit can be neither modified nor paid again; printing is all that remains.
        EXPECT_EQ(actions(Liste), QStringLiteral("--R-"));
        ClickButton(Liste, QStringLiteral("LblPnlPaiement"));
        EXPECT_EQ(Control<QTableView>(Liste, QStringLiteral("DbgPaiement"))->model()->rowCount(), 0);
        // The move buttons follow the rows shown, not the rows stored: the zero payment exists in
        // the table, yet the grid is empty and both ends are disabled.
        EXPECT_FALSE(actif(Liste, "BtnFirst"));
        EXPECT_FALSE(actif(Liste, "BtnLast"));
    });
    EXPECT_EQ(stocke("ETAT").toString(), S("Déclarée et payée"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLA_TVA_RGLT_ACOMPTE WHERE MONTANT_REGLE = 0")).toInt(), 1);
    // The query has no condition and relies on the zero payment being the only row. The fiscal
    // year is stored as its text, from first to last day.
    EXPECT_EQ(valeur(QStringLiteral("SELECT EXERCICE_FISCAL FROM DECLA_TVA_RGLT_ACOMPTE")).toString(), QStringLiteral("01/01/2025 au 31/12/2025"));
}

// Checks the rules between boxes without declaring anything.
TEST_F(FenetresAcompte, BoxesTypedFollowTheirRulesAndTheSuspensionZeroesTheExpectedAmount)
{
    ca12(2024, 1001, 0);
    messages.answer(true);
    liste([&](QWidget* Liste) {
        preparer(Liste, QStringLiteral("12/2025"), [](QWidget* Saisie) {
            EXPECT_EQ(lu(Saisie, "EdCase01"), QStringLiteral("400"));
            TypeText(Saisie, QStringLiteral("EdCase05"), QStringLiteral("1000"), AfterTyping::Leave);
            TypeText(Saisie, QStringLiteral("EdCase06"), QStringLiteral("3000"), AfterTyping::Leave);
            // Box 07 is box 06 less box 05: 3000 - 1000 = 2000. Both are left after typing, so
            // that the window takes in their values.
            EXPECT_EQ(lu(Saisie, "EdCase07"), QStringLiteral("2000"));
            // 760 is the edge value: the refund asked for must be greater than 760, so the limit
            // itself is refused.
            TypeText(Saisie, QStringLiteral("EdCase08"), QStringLiteral("760"), AfterTyping::Leave);
            // Ticking the suspension brings box 01 down from 400 to 0, and box 03 follows it.
            ClickButton(Saisie, QStringLiteral("EdCase04"));
            EXPECT_EQ(lu(Saisie, "EdCase01"), QStringLiteral("0"));
            EXPECT_EQ(lu(Saisie, "EdCase03"), QStringLiteral("0"));
        });
    });
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{S("Le montant du remboursement qui est sollicité doit être supérieur à 760 €uros")});
}

// Settles a deposit of 1000 by 400 and then 600, with a refused attempt before each. The refusals
// must change neither the balance nor the entries, otherwise the final figures would not come out
// at 1000 paid and 0 left.
TEST_F(FenetresAcompte, TwoPaymentsSettleTheDepositAndPostTwoEntries)
{
    // The return has zero on both lines, so box 01 has no amount of its own and the 1000 typed
    // below is the whole debt.
    ca12(2024, 0, 0);
    messages.answer(true);
    QStringList focus;
    liste([&](QWidget* Liste) {
        preparer(Liste, QStringLiteral("07/2025"), [](QWidget* Saisie) {
            TypeText(Saisie, QStringLiteral("EdCase01"), QStringLiteral("1000"), AfterTyping::Leave);
            declarer(Saisie, QStringLiteral("10/07/2025"));
        });
        // The modal step is set up before the click that opens the window. It holds Date and
        // Montant by reference, so it has to run while this call is still active.
        const auto payer = [Liste, &focus](const QString& Date, const QString& Montant) {
            OnNextModal(QStringLiteral("FrmPaiementTVA_ACPT"), [&](QWidget* Paiement) {
                EXPECT_EQ(lu(Paiement, "LblPeriodeTVA"), QStringLiteral("07/2025"));
                TypeText(Paiement, QStringLiteral("EdDatePaiement"), Date, AfterTyping::Leave);
                TypeText(Paiement, QStringLiteral("EdMontantRegle"), Montant, AfterTyping::Leave);
                ChooseText(Control<QComboBox>(Paiement, QStringLiteral("EdModeRglt")), QStringLiteral("VIR - Virement"));
                ClickButton(Paiement, QStringLiteral("BtnEnregistrer"));
                // A window still visible after the save means the payment was refused. The focused
                // control is noted to show which field was blamed, then the window is closed by
                // hand so that the click can return.
                if (Paiement->isVisible()) {
                    focus << Paiement->focusWidget()->objectName();
                    Paiement->close();
                }
            });
            ClickButton(Liste, QStringLiteral("BtnPayer"));
        };
        // 30 June is refused and 1 July, the next day, is accepted: the two dates mark the edge of
        // the period that can still be paid in.
        payer(QStringLiteral("30/06/2025"), QStringLiteral("400"));
        payer(QStringLiteral("01/07/2025"), QStringLiteral("400"));
        EXPECT_EQ(actions(Liste), QStringLiteral("MPR-"));
        // After the first 400 the balance is 600, so 600,50 exceeds it by half a euro, while
        // exactly 600 settles it.
        payer(QStringLiteral("20/07/2025"), QStringLiteral("600,50"));
        payer(QStringLiteral("20/07/2025"), QStringLiteral("600"));
        EXPECT_EQ(actions(Liste), QStringLiteral("--R-"));
    });
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        (QStringList{S("Vous ne pouvez pas positionner une date de paiement pour une période pendant laquelle des déclarations de TVA ont déjà "
                       "été soumises, veuillez vérifier votre saisie"),
            S("Le montant saisi ne peut-être supérieur au solde, veuillez vérifier votre saisie ou forcer les données de la déclaration")}));
    EXPECT_EQ(focus, (QStringList{QStringLiteral("EdDatePaiement"), QStringLiteral("EdMontantRegle")}));
    EXPECT_DOUBLE_EQ(stocke("SOLDE").toDouble(), 0);
    EXPECT_DOUBLE_EQ(stocke("PAIEMENT").toDouble(), 1000);
    EXPECT_EQ(stocke("ETAT").toString(), S("Déclarée et payée"));
    // The two payments add up in one settlement row, 400 + 600 = 1000, whereas the books keep one
    // entry for each, counted by distinct ID.
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT MONTANT_REGLE FROM DECLA_TVA_RGLT_ACOMPTE")).toDouble(), 1000);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM TRANSFERT_COMPTA WHERE DF_NUM = 'ACPT-TVA'")).toInt(), 2);
}

TEST_F(FenetresAcompte, TheHelpShowsTheNoticeInItsFiveCases)
{
    messages.answer(true);
    liste([&](QWidget* Liste) {
        preparer(Liste, QStringLiteral("07/2025"), [](QWidget* Saisie) {
            // The step for the help window is set up from inside the entry window's own step, just
            // before the button that opens it. The long texts are matched on their opening words
            // only, for the first and the last case.
            OnNextModal(QStringLiteral("FrmAideDeclaAcompteTVA"), [](QWidget* Aide) {
                EXPECT_EQ(lu(Aide, "LblTitre"), QStringLiteral("NOTICE"));
                EXPECT_TRUE(lu(Aide, "LblCas1").contains(S("A - J’estime que la taxe qui sera finalement due")));
                EXPECT_TRUE(lu(Aide, "LblCas5").contains(S("E. Je suis en situation créditrice")));
                ClickButton(Aide, QStringLiteral("BtnOK"));
            });
            ClickButton(Saisie, QStringLiteral("BtnAide"));
        });
    });
}

} // namespace
