// The deposits by their state: the list's actions, a declared deposit opened read-only, the month
// of a deposit that exists, the first year of liability and a year before it, and leaving an entry.

#include "FenetresAcompteFixture.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "UClasses.h"
#include "UClassesParam.h"

#include <QRadioButton>

using donnees::S;

namespace {

using EtatsAcompte = FenetresAcompteFixture;

TEST_F(EtatsAcompte, TheListsActionsFollowTheSelectedDepositsState)
{
    // One letter for each button in the order given, a dash where it is disabled. The sign of the
    // payment decides on the refund: 400 paid offers none, -300 does. A state the list does not
    // know disables all four and reports an error.
    const struct {
        QString Etat;
        double Paiement;
        const char* Actions; // modifier, paiement, rapport, remboursement
        bool Erreur;
    } cas[] = {
        {QStringLiteral("En cours"), 0, "M---", false},
        {S("Déclarée"), 0, "MPR-", false},
        {S("Déclarée et payée"), 400, "--R-", false},
        {S("Déclarée et payée"), -300, "--RB", false},
        {QStringLiteral("Annulée"), 0, "----", true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Etat.toStdString());
        // Both tables are emptied because each round stores its deposit under the same number, 1.
        sql(QStringLiteral("DELETE FROM DECLARATION_TVA_CA12_A"));
        sql(QStringLiteral("DELETE FROM DECLA_TVA_ACOMPTE"));
        acompte(1, 7, 2025, c.Etat, 400, c.Paiement);
        messages.clear();
        liste([&](QWidget* Liste) {
            EXPECT_EQ(actions(Liste), QString::fromLatin1(c.Actions));
            // Preparing a new deposit does not depend on the selected one, even when its state is
            // unknown.
            EXPECT_TRUE(actif(Liste, "BtnPreparerDecla"));
        });
        // Looks for this one message instead of comparing the whole list, so the check works both
        // ways: present for the unknown state, absent for the others.
        EXPECT_EQ(messages.textsOf(Kind::Erreur)
                      .contains(S("Une erreur s'est produite pour déterminer l'état de la déclaration de TVA, veuillez contacter le support à ")
                          + MailSupport()),
            c.Erreur);
    }
}

TEST_F(EtatsAcompte, ADeclaredDepositOpensReadOnlyAndOneInCourseForItsBoxes)
{
    for (const bool declaree : {true, false}) {
        SCOPED_TRACE(declaree);
        sql(QStringLiteral("DELETE FROM DECLARATION_TVA_CA12_A"));
        sql(QStringLiteral("DELETE FROM DECLA_TVA_ACOMPTE"));
        acompte(1, 12, 2025, declaree ? S("Déclarée") : QStringLiteral("En cours"), 400);
        liste([&](QWidget* Liste) {
            // Set before the click, since the click returns only when the window it opens is
            // closed.
            OnNextModal(QStringLiteral("FrmAcompteTVA"), [&](QWidget* Saisie) {
                // The month is fixed once the deposit exists, in both states, unlike the controls
                // in the loop below, which are open only while it is in course.
                EXPECT_FALSE(actif(Saisie, "EdMoisAnnee"));
                EXPECT_EQ(lu(Saisie, "EdMoisAnnee"), QStringLiteral("12/2025"));
                EXPECT_EQ(lu(Saisie, "EdCase01"), QStringLiteral("400"));
                for (const char* nom : {"EdCase01", "EdCase08", "EdCase04", "EdDateDeclaration", "BtnEnregistrer", "BtnRecalculer", "BtnGenerer"})
                    EXPECT_EQ(actif(Saisie, nom), !declaree) << nom;
                ClickButton(Saisie, QStringLiteral("BtnAnnuler"));
            });
            ClickButton(Liste, QStringLiteral("BtnModifier"));
        });
    }
}

// Three outcomes for a month already used: the user agrees and the stored boxes come back, the
// user declines, or the user agrees but the deposit is settled and an error follows.
TEST_F(EtatsAcompte, TheMonthOfAnExistingDepositReopensItUnlessItIsSettled)
{
    const struct {
        QString Etat;
        bool MettreAJour;
        QString Erreur;
        bool Ouverte;
    } cas[] = {
        {QStringLiteral("En cours"), true, QString(), true},
        {QStringLiteral("En cours"), false, QString(), false},
        {S("Déclarée et payée"), true, S("Cet avis d'acompte a été comptabilisé, modification impossible"), false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Etat.toStdString());
        SCOPED_TRACE(c.MettreAJour);
        sql(QStringLiteral("DELETE FROM DECLARATION_TVA_CA12_A"));
        sql(QStringLiteral("DELETE FROM DECLA_TVA_ACOMPTE"));
        acompte(1, 7, 2025, c.Etat, 700);
        messages.clear();
        // The answers are taken in the order of the questions, so the one for the month has to
        // come first.
        messages.answer(true); // the month
        messages.answer(c.MettreAJour);
        liste([&](QWidget* Liste) {
            preparer(Liste, QStringLiteral("07/2025"), [&](QWidget* Saisie) {
                // When the deposit is not reopened, box 01 shows 0 instead of the stored 700,
                // saving is disabled and the focus is on the month again for another entry.
                EXPECT_EQ(lu(Saisie, "EdCase01"), c.Ouverte ? QStringLiteral("700") : QStringLiteral("0"));
                EXPECT_EQ(actif(Saisie, "BtnEnregistrer"), c.Ouverte);
                EXPECT_EQ(Saisie->focusWidget() == Control<QWidget>(Saisie, QStringLiteral("EdMoisAnnee")), !c.Ouverte);
            });
        });
        // Index 1 is the second question, the first being the one about the month.
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk).value(1), S("Une déclaration d'acompte pour cette date a déjà été effectuée"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.Erreur.isEmpty() ? QStringList() : QStringList{c.Erreur});
        // Still one row: choosing a used month never adds a second deposit.
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLA_TVA_ACOMPTE")).toInt(), 1);
    }
}

TEST_F(EtatsAcompte, TheFirstYearOfLiabilityIsToldAndAYearBeforeItRefused)
{
    messages.answer(true);
    messages.answer(true);
    liste([&](QWidget* Liste) {
        // The company is liable from 1 March 2020, so July 2019 comes before it and the boxes stay
        // closed. July 2020 is in the first year, with no earlier return to compute from, and the
        // user may type an estimate.
        preparer(Liste, QStringLiteral("07/2019"), [](QWidget* Saisie) { EXPECT_FALSE(actif(Saisie, "EdCase01")); });
        preparer(Liste, QStringLiteral("07/2020"), [](QWidget* Saisie) {
            EXPECT_EQ(lu(Saisie, "LblInformation"),
                S("Vous êtes dans votre première année d'exercice comptable, vous pouvez estimer le montant de votre acompte ou déclarer un "
                  "acompte à 0"));
            EXPECT_TRUE(actif(Saisie, "EdCase01"));
        });
    });
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{S("Vous ne pouvez pas saisir une date de règlement d'acompte antérieure à votre date d'assujettissement")});
}

TEST_F(EtatsAcompte, LeavingAnEntryAsksFirstWhenCancellingIsToBeConfirmed)
{
    ParamGeneraux->SetConfAnnulation(true);
    messages.answer(true); // the month
    messages.answer(false); // stay
    messages.answer(true); // cancel
    liste([&](QWidget* Liste) {
        preparer(Liste, QStringLiteral("07/2025"), [](QWidget* Saisie) {
            TypeText(Saisie, QStringLiteral("EdCase01"), QStringLiteral("900"), AfterTyping::Leave);
            // The first click gets the answer no and the window must stay open. The second gets
            // yes and closes it.
            ClickButton(Saisie, QStringLiteral("BtnAnnuler"));
            EXPECT_TRUE(Saisie->isVisible());
            ClickButton(Saisie, QStringLiteral("BtnAnnuler"));
            EXPECT_FALSE(Saisie->isVisible());
        });
    });
    // Skips the question about the month, leaving one confirmation for each click.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk).mid(1),
        (QStringList{S("Etes-vous certain de vouloir annuler cette saisie ?"), S("Etes-vous certain de vouloir annuler cette saisie ?")}));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLA_TVA_ACOMPTE")).toInt(), 0);
}

TEST_F(EtatsAcompte, OutsideTheSimplifiedRegimeTheListAsksForTheSettings)
{
    // The starting rows set the regime to R, and any click on the button must now end with the
    // error. No handler waits for an entry window here.
    ParamGeneraux->SetRegimeTVA(QStringLiteral("F"));
    liste([](QWidget* Liste) { ClickButton(Liste, QStringLiteral("BtnPreparerDecla")); });
    EXPECT_EQ(
        messages.textsOf(Kind::Erreur), QStringList{S("Vous devez effectuer le paramétrage de la TVA avant de pouvoir préparer votre déclaration")});
}

} // namespace

namespace {

TEST_F(EtatsAcompte, RecalculatingTakesTheExpectedAmountAgainAndKeepsTheCreditTyped)
{
    ca12(2024, 1001, 0);
    messages.answer(true);
    liste([&](QWidget* Liste) {
        preparer(Liste, QStringLiteral("12/2025"), [](QWidget* Saisie) {
            TypeText(Saisie, QStringLiteral("EdCase01"), QStringLiteral("999"), AfterTyping::Leave);
            TypeText(Saisie, QStringLiteral("EdCase02"), QStringLiteral("100"), AfterTyping::Leave);
            EXPECT_EQ(lu(Saisie, "EdCase03"), QStringLiteral("899"));
            // Only box 01 is computed again: 999 goes back to 400, the 100 typed in box 02 stays,
            // and box 03 follows, from 999 - 100 = 899 to 400 - 100 = 300.
            ClickButton(Saisie, QStringLiteral("BtnRecalculer"));
            EXPECT_EQ(lu(Saisie, "EdCase01"), QStringLiteral("400"));
            EXPECT_EQ(lu(Saisie, "EdCase02"), QStringLiteral("100"));
            EXPECT_EQ(lu(Saisie, "EdCase03"), QStringLiteral("300"));
        });
    });
}

TEST_F(EtatsAcompte, ARefundOpensThePaymentWindowInRefundMode)
{
    // The negative payment is what enables the refund button, so the deposit must be stored with
    // it before the list opens.
    acompte(1, 7, 2025, S("Déclarée et payée"), 400, -300);
    liste([&](QWidget* Liste) {
        OnNextModal(QStringLiteral("FrmPaiementTVA_ACPT"), [](QWidget* Paiement) {
            EXPECT_EQ(Paiement->windowTitle(), S("Enregistrer un remboursement d'acompte de TVA"));
            EXPECT_EQ(lu(Paiement, "LblDatePaiement"), QStringLiteral("Date du remboursement *"));
            EXPECT_TRUE(Control<QRadioButton>(Paiement, QStringLiteral("RgTypePaiement1"))->isChecked());
            ClickButton(Paiement, QStringLiteral("BtnAnnuler"));
        });
        ClickButton(Liste, QStringLiteral("BtnRemboursement"));
    });
    // Opening the window and cancelling it leaves no payment row.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLA_TVA_RGLT_ACOMPTE")).toInt(), 0);
}

} // namespace
