// The payment or refund of a declared return from the returns window: the checks in the order the
// user meets them, the movements posted each with its expense and its entry, the return settled,
// and a failure that writes nothing and lets the user try again.

#include "DeclarationsTVAFixture.h"
#include "FDeclaTVA_1.h"
#include "Globales.h"
#include "MDeclaTVA.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "RafraichissementPrincipal.h"
#include "UClassesParam.h"

#include <QComboBox>

using donnees::S;

namespace {

// Tests start from one declared return of 1000, wholly unpaid. Its figures are kept twice, in the
// DECLA_TVA row and in the DECLARATION_TVA_CA3 record, so a payment has to be checked in both.
struct PaiementTVA : DeclarationsTVAFixture {
    void SetUp() override
    {
        // The base fixture is set up first, because the return is added to what it prepares.
        DeclarationsTVAFixture::SetUp();
        declaration(1, DebutT1, FinT1, S("Déclarée"), 1000, 0,
            {{QStringLiteral("SOLDE_DECLARATION"), 1000}, {QStringLiteral("ETAT_DECLARATION"), QStringLiteral("D")},
                {QStringLiteral("PAIEMENT_DECLARATION"), 0}, {QStringLiteral("CASE_16A"), 1000}, {QStringLiteral("CASE_32A"), 1000}});
    }
    // "Enregistrer paiement" on the return, the date and amount typed, the mode chosen unless
    // empty, then "Enregistrer"; a window left open is cancelled. True when it closed on the save.
    bool payer(const QString& Date, const QString& Montant, const QString& Mode = QStringLiteral("VIR - Virement"))
    {
        // Stays false if the payment window never opens, so a missing window counts as a payment
        // not made.
        bool enregistre = false;
        fenetre([&](TFrmDeclaTVA_1& f) {
            allerA(f, 1);
            // Registered before BtnPayer is clicked, since the window is driven from inside that
            // click. The captures by reference hold because the click happens before payer
            // returns.
            OnNextModal(QStringLiteral("FrmPaiementTVA"), [&](QWidget* p) {
                TypeText(p, QStringLiteral("EdDatePaiement"), Date, AfterTyping::Leave);
                TypeText(p, QStringLiteral("EdMontantRegle"), Montant, AfterTyping::Leave);
                // An empty Mode leaves the combo box untouched, which is how the missing payment
                // mode check is reached.
                if (!Mode.isEmpty())
                    ChooseText(Control<QComboBox>(p, QStringLiteral("EdModeRglt")), Mode);
                ClickButton(p, QStringLiteral("BtnEnregistrer"));
                // Visibility is read straight after the save and before any cancelling. Cancelling
                // closes the window as well, so reading it later would make a refusal look like a
                // payment.
                enregistre = !p->isVisible();
                if (p->isVisible())
                    ClickButton(p, QStringLiteral("BtnAnnuler"));
            });
            ClickButton(&f, QStringLiteral("BtnPayer"));
        });
        return enregistre;
    }
    // Gives the VAT expenses as one string, such as "400.00 2025-04-01; 600.00 2025-05-12". The
    // inner query sorts by date so that LIST joins the rows in a predictable order, and the casts
    // fix two decimals and drop the time. With no expense LIST gives null, which reads as an empty
    // string.
    QString mouvements()
    {
        return valeur(QStringLiteral("SELECT LIST(CAST(AC_MONTANT AS NUMERIC(18, 2)) || ' ' || CAST(AC_DATE AS DATE), '; ') FROM "
                                     "(SELECT * FROM ACHAT WHERE AC_TYPE_DEP = 'TVA' ORDER BY AC_DATE)"))
            .toString();
    }
    // An entry can take several rows under the same ID, so the distinct IDs are counted: two
    // payments give 2, however many rows they post.
    int ecritures() { return valeur(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM TRANSFERT_COMPTA")).toInt(); }
};

TEST_F(PaiementTVA, EachCheckRefusesWithItsTextAndWritesNothing)
{
    // Each row breaks one rule and is otherwise acceptable, so the text received tells which check
    // refused it. The last amount, 1000,60, is over the balance of 1000 by 60 cents.
    const struct {
        const char* Date;
        const char* Montant;
        const char* Mode;
        QString Texte;
    } cas[] = {
        {"31/03/2025", "400", "VIR - Virement",
            S("Vous ne pouvez pas positionner une date de paiement pour une période pendant laquelle des déclarations de TVA ont déjà été "
              "soumises, veuillez vérifier votre saisie")},
        {"01/04/2025", "-5", "VIR - Virement", S("Vous ne pouvez pas saisir de montant négatif pour le montant réglé")},
        {"", "400", "VIR - Virement", S("La date de paiement de la TVA est obligatoire, veuillez vérifier votre saisie")},
        {"01/04/2025", "400", "", S("Le mode de règlement est obligatoire, veuillez vérifier votre saisie")},
        {"01/04/2025", "1000,60", "VIR - Virement",
            S("Le montant saisi ne peut-être supérieur au solde, veuillez vérifier votre saisie ou forcer les données de la déclaration")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Texte.toStdString());
        // Without this the refusals of earlier rows would still be in the list, and the comparison
        // with a single text would fail from the second row on.
        messages.clear();
        EXPECT_FALSE(payer(QString::fromLatin1(c.Date), QString::fromLatin1(c.Montant), QString::fromUtf8(c.Mode)));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.Texte});
    }
    // Checked once after the loop: a write made by any of the five attempts would still show here.
    EXPECT_EQ(mouvements(), QString());
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLA_TVA_RGLT")).toInt(), 0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT SOLDE_DECLARATION FROM DECLARATION_TVA_CA3 WHERE ID = 1")).toDouble(), 1000);
}

TEST_F(PaiementTVA, AZeroAmountIsRequiredBeforeItsSignIsLookedAt)
{
    // 31/03/2025 is a date the period check refuses, as the previous test shows. Getting the
    // required field message alone proves that the empty amount is looked at before the date, and
    // that checking stops at the first refusal.
    EXPECT_FALSE(payer(QStringLiteral("31/03/2025"), QStringLiteral("0")));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Le champ \"<B>Montant du paiement</B>\" est obligatoire")});
}

TEST_F(PaiementTVA, TwoPartPaymentsSettleTheReturnEachWithItsOwnExpenseAndEntry)
{
    // A part payment lowers both balances from 1000 to 600 and leaves the state as it was.
    EXPECT_TRUE(payer(QStringLiteral("01/04/2025"), QStringLiteral("400")));
    EXPECT_EQ(valeur(QStringLiteral("SELECT ETAT FROM DECLA_TVA WHERE ID = 1")).toString(), S("Déclarée"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT SOLDE FROM DECLA_TVA WHERE ID = 1")).toDouble(), 600);
    EXPECT_EQ(valeur(QStringLiteral("SELECT SOLDE_DECLARATION FROM DECLARATION_TVA_CA3 WHERE ID = 1")).toDouble(), 600);
    // Exactly what is left to pay. An amount equal to the balance is accepted; the refusal starts
    // above it.
    EXPECT_TRUE(payer(QStringLiteral("12/05/2025"), QStringLiteral("600")));

    // The settlement row adds the payments up, 400 + 600 = 1000, while the expenses and entries
    // checked below stay separate.
    EXPECT_EQ(valeur(QStringLiteral("SELECT MONTANT_REGLE FROM DECLA_TVA_RGLT WHERE ID = 1")).toDouble(), 1000);
    EXPECT_EQ(valeur(QStringLiteral("SELECT ETAT FROM DECLA_TVA WHERE ID = 1")).toString(), S("Déclarée et payée"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT SOLDE FROM DECLA_TVA WHERE ID = 1")).toDouble(), 0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT PAIEMENT FROM DECLA_TVA WHERE ID = 1")).toDouble(), 1000);
    // Balance, state letter and amount paid in one string. The letter has gone from D to P, in
    // step with the state text of the DECLA_TVA row.
    EXPECT_EQ(valeur(QStringLiteral(
                         "SELECT CAST(SOLDE_DECLARATION AS INTEGER) || ' ' || ETAT_DECLARATION || ' ' || CAST(PAIEMENT_DECLARATION AS INTEGER) FROM "
                         "DECLARATION_TVA_CA3 WHERE ID = 1"))
                  .toString(),
        QStringLiteral("0 P 1000"));
    // Two expenses with their own dates and amounts: the second payment neither replaced the first
    // nor was merged with it.
    EXPECT_EQ(mouvements(), QStringLiteral("400.00 2025-04-01; 600.00 2025-05-12"));
    EXPECT_EQ(ecritures(), 2);
    // The two accounts mirror each other: the VAT account carries +1000 and the bank -1000, the
    // total of both entries.
    EXPECT_NEAR(solde("4455100000"), 1000, 1e-6);
    EXPECT_NEAR(solde("5121000000"), -1000, 1e-6);
}

TEST_F(PaiementTVA, ARefundOfACreditSettlesTheReturnAndRaisesItsBalance)
{
    // The payable return made by SetUp is removed, so that a return with a credit can take the
    // same ID 1.
    sql(QStringLiteral("DELETE FROM DECLARATION_TVA_CA3"));
    sql(QStringLiteral("DELETE FROM DECLA_TVA"));
    // A credit is a negative balance. The return is already in the paid state, since nothing is
    // due on it.
    declaration(1, DebutT1, FinT1, S("Déclarée et payée"), 0, 0, {{QStringLiteral("SOLDE_DECLARATION"), -150.40}});
    // The refund request as already recorded: 150 asked for, nothing received yet. It leaves out
    // the 40 cents of the credit of 150.40.
    inserer(QStringLiteral("DECLA_TVA_RGLT"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("TYPE_RGLT"), QStringLiteral("Remboursement")}, {QStringLiteral("MONTANT_REGLE"), 0},
            {QStringLiteral("RBA_CODE"), QStringLiteral("BQ1")}, {QStringLiteral("DATE_DDE_RBT"), QDate(2025, 4, 22).startOfDay()},
            {QStringLiteral("MNT_RBT_DDE"), 150}});
    fenetre([&](TFrmDeclaTVA_1& f) {
        allerA(f, 1);
        // The request is recorded already: the payment window opens at once, on the refund.
        OnNextModal(QStringLiteral("FrmPaiementTVA"), [&](QWidget* p) {
            EXPECT_EQ(p->windowTitle(), QStringLiteral("Enregistrer un remboursement de TVA"));
            TypeText(p, QStringLiteral("EdDatePaiement"), QStringLiteral("10/05/2025"), AfterTyping::Leave);
            TypeText(p, QStringLiteral("EdMontantRegle"), QStringLiteral("150"), AfterTyping::Leave);
            ChooseText(Control<QComboBox>(p, QStringLiteral("EdModeRglt")), QStringLiteral("VIR - Virement"));
            ClickButton(p, QStringLiteral("BtnEnregistrer"));
        });
        std::cerr << "ACT " << actions(f).toStdString() << std::endl;
        ClickButton(&f, QStringLiteral("BtnRemboursement"));
    });
    // The window driver does not check that the save closed the window, so a refused refund would
    // show up here.
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    // The refund raises the balance towards zero: -150.40 + 150 = -0.40. The comparison allows a
    // tolerance because the sum is made in floating point.
    EXPECT_NEAR(valeur(QStringLiteral("SELECT SOLDE_DECLARATION FROM DECLARATION_TVA_CA3 WHERE ID = 1")).toDouble(), -0.40, 1e-9);
    // The casts to INTEGER lose the cents, so the 0 says nothing about the 40 cents that remain;
    // the check above covers them.
    EXPECT_EQ(valeur(QStringLiteral("SELECT CAST(SOLDE AS INTEGER) || ' ' || CAST(PAIEMENT AS INTEGER) FROM DECLA_TVA WHERE ID = 1")).toString(),
        QStringLiteral("0 150"));
    // The signs are the reverse of a payment: the bank receives 150 and the VAT credit account
    // goes down by the same amount.
    EXPECT_NEAR(solde("5121000000"), 150, 1e-6);
    EXPECT_NEAR(solde("4458300000"), -150, 1e-6);
}

TEST_F(PaiementTVA, AFailedPostingWritesNothingAndTheRetryPostsOnce)
{
    // A bank without its accounting code makes the posting fail after the typed values have passed
    // their checks, which is the late failure this test needs.
    sql(QStringLiteral("UPDATE BANQUE SET CODE_COMPTA = NULL"));
    bool enregistre = true;
    fenetre([&](TFrmDeclaTVA_1& f) {
        allerA(f, 1);
        OnNextModal(QStringLiteral("FrmPaiementTVA"), [&](QWidget* p) {
            TypeText(p, QStringLiteral("EdDatePaiement"), QStringLiteral("01/04/2025"), AfterTyping::Leave);
            TypeText(p, QStringLiteral("EdMontantRegle"), QStringLiteral("400"), AfterTyping::Leave);
            ChooseText(Control<QComboBox>(p, QStringLiteral("EdModeRglt")), QStringLiteral("VIR - Virement"));
            ClickButton(p, QStringLiteral("BtnEnregistrer"));
            // The window must stay open with what was typed, because the retry further down types
            // nothing again.
            EXPECT_TRUE(p->isVisible());
            EXPECT_EQ(messages.textsOf(Kind::Erreur),
                QStringList{S("Une erreur s'est produite lors de l'enregistrement du règlement de la TVA - ERREUR 0002 ")});
            // These counts are made between the two attempts, while the window is still open. Made
            // at the end, they could not tell what the failed attempt left from what the retry
            // wrote.
            EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ACHAT")).toInt(), 0);
            EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLA_TVA_RGLT")).toInt(), 0);
            EXPECT_EQ(valeur(QStringLiteral("SELECT SOLDE_DECLARATION FROM DECLARATION_TVA_CA3 WHERE ID = 1")).toDouble(), 1000);

            // The bank code is the one thing put right. The second click saves the values still
            // held by the window.
            sql(QStringLiteral("UPDATE BANQUE SET CODE_COMPTA = '5121000000'"));
            ClickButton(p, QStringLiteral("BtnEnregistrer"));
            enregistre = !p->isVisible();
        });
        ClickButton(&f, QStringLiteral("BtnPayer"));
    });
    EXPECT_TRUE(enregistre);
    // A single movement of 400: had the first attempt left its expense behind, the string would
    // hold two.
    EXPECT_EQ(mouvements(), QStringLiteral("400.00 2025-04-01"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT MONTANT_REGLE FROM DECLA_TVA_RGLT WHERE ID = 1")).toDouble(), 400);
    // Both balances have gone down once, 1000 - 400 = 600.
    EXPECT_EQ(valeur(QStringLiteral("SELECT SOLDE FROM DECLA_TVA WHERE ID = 1")).toDouble(), 600);
    EXPECT_EQ(valeur(QStringLiteral("SELECT SOLDE_DECLARATION FROM DECLARATION_TVA_CA3 WHERE ID = 1")).toDouble(), 600);
}

TEST_F(PaiementTVA, CancellingAsksWhenTheSettingsSaySoAndDropsTheTypedRow)
{
    // With this setting on, cancelling asks for a confirmation first.
    ParamGeneraux->SetConfAnnulation(true);
    // The answers are used in the order they are queued. The first refuses, so the window stays
    // open after the first click on "Annuler"; the second accepts and lets it close.
    messages.answer(false);
    messages.answer(true);
    fenetre([&](TFrmDeclaTVA_1& f) {
        allerA(f, 1);
        OnNextModal(QStringLiteral("FrmPaiementTVA"), [&](QWidget* p) {
            // Typing an amount starts a settlement row in the dataset, which gives the
            // cancellation something to drop.
            TypeText(p, QStringLiteral("EdMontantRegle"), QStringLiteral("400"), AfterTyping::Leave);
            ClickButton(p, QStringLiteral("BtnAnnuler"));
            EXPECT_TRUE(p->isVisible());
            ClickButton(p, QStringLiteral("BtnAnnuler"));
        });
        ClickButton(&f, QStringLiteral("BtnPayer"));
        // Checked while the returns window still exists, since the dataset belongs to its module.
        // Browse state means no row is left in insertion, and no pending update means a later save
        // could not write the dropped one.
        EXPECT_EQ(f.Module().TblListeDeclaTVARglt.State(), dsBrowse);
        EXPECT_FALSE(f.Module().TblListeDeclaTVARglt.UpdatesPending());
    });
    // One question for each of the two clicks.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk).size(), 2);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLA_TVA_RGLT")).toInt(), 0);
}

TEST_F(PaiementTVA, TheMainWindowIsRefreshedOnClosingOnlyAfterAMovement)
{
    ParamGeneraux->SetCalculAuto(true);
    int rafraichissements = 0;
    // The hook is a global that captures a local counter by reference, so it has to be cleared
    // before this test returns.
    OuvertureExercicePrincipale = [&rafraichissements] { ++rafraichissements; };
    // The first opening writes the period in progress, a change like any other.
    fenetre([](TFrmDeclaTVA_1&) {});
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLA_TVA WHERE ETAT = 'En cours'")).toInt(), 1);
    // The first opening wrote a row and may have refreshed the main window. The counter and the
    // modified flag are both reset, so that the second opening is judged alone.
    rafraichissements = 0;
    DonneesModifiees = false;
    // The period in progress already exists now, so opening and closing changes nothing and must
    // not refresh.
    fenetre([](TFrmDeclaTVA_1&) {});
    EXPECT_EQ(rafraichissements, 0);
    EXPECT_TRUE(payer(QStringLiteral("01/04/2025"), QStringLiteral("400")));
    // payer opens and closes the returns window once, so one movement gives exactly one refresh.
    EXPECT_EQ(rafraichissements, 1);
    // Cleared while the counter still exists; a later call would otherwise write through a
    // dangling reference.
    OuvertureExercicePrincipale = nullptr;
}

// The expense would go to the current year, but no entry is written outside every fiscal year.
TEST_F(PaiementTVA, APaymentDatedInNoFiscalYearIsRefusedWithNothingWritten)
{
    // The date is after the declared period and 100 is below the balance of 1000, so the window's
    // own checks pass. The refusal comes from the posting, with the same text as the bank without
    // an accounting code.
    EXPECT_FALSE(payer(QStringLiteral("05/01/2026"), QStringLiteral("100")));
    EXPECT_EQ(
        messages.textsOf(Kind::Erreur), QStringList{S("Une erreur s'est produite lors de l'enregistrement du règlement de la TVA - ERREUR 0002 ")});
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ACHAT")).toInt(), 0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLA_TVA_RGLT")).toInt(), 0);
}

} // namespace
