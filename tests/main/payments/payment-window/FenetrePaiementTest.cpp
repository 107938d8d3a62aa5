// The payment window shown modally over the document of the sales data module, driven offscreen:
// what its slots and pages show, the warning of an unpaid deposit, the refusals and the save.
#include "PaiementFixture.h"

#include "FAjoutModPai.h"
#include "FNewEncaiss.h"
#include "FenetresPaiements.h"
#include "Globales.h"
#include "ModalDriver.h"
#include "MontantsLus.h"
#include "VclDerivControles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A test first calls positionner to put the sales data on its invoice, then payer, which opens the
// window on it and runs the test's actions inside. payer returns only once the window is closed,
// so each action has to end by closing it.
struct FenetrePaiement : PaiementFixture {
    // The sales data module on the document, as the entry screen holds it when it opens the window.
    void positionner(const QString& Num)
    {
        TSQuery& f = ventes->TblFactures;
        // The query is closed before its parameters change and opened again with them, so the new
        // values are the ones used. The dates cover the whole of 2026, where the invoices of these
        // tests lie.
        f.Close();
        f.ParamByName(S("DF_TYPE")).SetAsString(S("FA"));
        f.ParamByName(S("ID_EXERCICE")).SetAsInteger(1);
        f.ParamByName(S("DF_TYPE_2")).SetAsString(S("FA"));
        f.ParamByName(S("DATE_DEB")).SetAsDateTime(QDate(2026, 1, 1).startOfDay());
        f.ParamByName(S("DATE_FIN")).SetAsDateTime(QDate(2026, 12, 31).startOfDay());
        f.Open();
        ASSERT_TRUE(f.Locate(S("DF_NUM"), Num));
    }
    void payer(const std::function<void(QWidget*)>& Action)
    {
        TDemandePaiement demande;
        demande.TypeDocument = S("FA");
        demande.CliCode = Client;
        demande.CliRaisoc = S("Durand SARL");
        demande.ModePaiement = S("CHQ");
        // The action is registered before the window opens, because OuvrirPaiement does not return
        // while the window is shown. FrmNewEncaiss points to the window during that time and is
        // null again afterwards.
        OnNextModal(S("FrmNewEncaiss"), [Action](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), S("Paiement"));
            EXPECT_EQ(FrmNewEncaiss, w);
            Action(w);
        });
        OuvrirPaiement(*ventes, demande);
        EXPECT_EQ(FrmNewEncaiss, nullptr);
    }
    static QString texte(QWidget* w, const char* Nom)
    {
        // Some names belong to labels and others to edit fields; a label is looked for first, and
        // an edit field is expected when there is none.
        if (auto* l = w->findChild<QLabel*>(S(Nom)))
            return l->text();
        return Control<QLineEdit>(w, S(Nom))->text();
    }
};

TEST_F(FenetrePaiement, ShowsTheBalanceOfTheInvoiceTickedAndAsksBeforeCancelling)
{
    facture(S("FA1"), 1200);
    dejaRegle(S("FA1"), 200, 33.33);
    positionner(S("FA1"));
    // The answers are used in order: the no to the first click on BtnAnnuler keeps the window
    // open, the yes to the second closes it.
    messages.answer(false);
    messages.answer(true);
    payer([](QWidget* w) {
        EXPECT_EQ(static_cast<TFrmNewEncaiss*>(w)->Demande.TypeDocument, S("FA"));
        EXPECT_EQ(texte(w, "LblMntOpe1"), S("1 200,00"));
        EXPECT_EQ(texte(w, "LblSoldeOpe1"), S("1 000,00"));
        EXPECT_EQ(texte(w, "LblDescOpe1"), S("Facture N°FA1 (05/03/2026)"));
        EXPECT_TRUE(Control<QCheckBox>(w, S("CbxOpe1"))->isChecked());
        // Edit fields hold the amount without a thousands separator, labels show it with one:
        // 1000,00 here against 1 000,00 above.
        EXPECT_EQ(texte(w, "EdPaiementOpe1"), S("1000,00"));
        EXPECT_EQ(texte(w, "EdRcMontant"), S("1000,00"));
        EXPECT_EQ(texte(w, "LblMontantRC"), S("1 000,00"));
        EXPECT_EQ(MontantsNonFrancais(w), QStringList());
        EXPECT_EQ(texte(w, "EdDatePaiement"), S("10/03/2026"));
        EXPECT_FALSE(Control<QLabel>(w, S("LblAvertissement"))->isVisible());
        EXPECT_EQ(texte(w, "LblPageOpe"), S("1 sur 1"));
        // The customer has no credit note, so the whole group of credits is hidden.
        EXPECT_FALSE(w->findChild<QWidget*>(S("GrpCred"))->isVisible());
        ClickButton(w, S("BtnAnnuler"));
        EXPECT_TRUE(w->isVisible());
        ClickButton(w, S("BtnAnnuler"));
    });
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList(2, S("Etes-vous certain de vouloir annuler l'encaissement de la facture ?")));
    // The one row is the settlement of 200 made before; the cancelled window wrote none.
    EXPECT_EQ(compte(S("RECETTE WHERE DF_NUM = 'FA1'")), 1);
}

TEST_F(FenetrePaiement, OffersFifteenOperationsAndPagesTheCredits)
{
    for (int n = 1; n <= 17; ++n)
        facture(S("FA%1").arg(n, 2, 10, QLatin1Char('0')), 10);
    for (int n = 1; n <= 4; ++n)
        credit(S("AV%1").arg(n), 12);
    positionner(S("FA01"));
    payer([](QWidget* w) {
        // Of the 17 unpaid invoices, 15 get a slot, spread over three pages. Credits have slots
        // only for the notes that exist: the fourth is there, a fifth is not.
        EXPECT_NE(w->findChild<QCheckBox*>(S("CbxOpe15")), nullptr);
        EXPECT_EQ(texte(w, "LblPageOpe"), S("1 sur 3"));
        EXPECT_EQ(texte(w, "LblPageCred"), S("1 sur 2"));
        EXPECT_NE(w->findChild<QCheckBox*>(S("CbxCred4")), nullptr);
        EXPECT_EQ(w->findChild<QCheckBox*>(S("CbxCred5")), nullptr);
        EXPECT_FALSE(Control<QPushButton>(w, S("BtnPrecedentCred"))->isEnabled());
        ClickButton(w, S("BtnDernierCred"));
        EXPECT_EQ(texte(w, "LblPageCred"), S("2 sur 2"));
        EXPECT_FALSE(Control<QPushButton>(w, S("BtnSuivantCred"))->isEnabled());
        ClickButton(w, S("BtnDernierOpe"));
        EXPECT_EQ(texte(w, "LblPageOpe"), S("3 sur 3"));
        EXPECT_EQ(texte(w, "EdRcMontant"), S("10,00"));
        QCheckBox* credit = Control<QCheckBox>(w, S("CbxCred4"));
        credit->click();
        // The ticked credit of 12 is taken off the invoice of 10: 10 - 12 = -2, so the received
        // amount can go below zero.
        EXPECT_EQ(texte(w, "EdRcMontant"), S("-2,00"));
        EXPECT_EQ(MontantsNonFrancais(w), QStringList());
        // Closes the dialog directly instead of through BtnAnnuler, which would ask for a
        // confirmation.
        static_cast<QDialog*>(w)->done(QDialog::Rejected);
    });
}

TEST_F(FenetrePaiement, AnUnpaidDepositShowsTheWarningAndRefusesTheSave)
{
    facture(S("FA1"), 120);
    acompte(S("AC1"), S("FA1"), 30);
    positionner(S("FA1"));
    payer([this](QWidget* w) {
        EXPECT_TRUE(Control<QLabel>(w, S("LblAvertissement"))->isVisible());
        EXPECT_FALSE(Control<QCheckBox>(w, S("CbxOpe1"))->isChecked());
        // The box can still be ticked despite the warning; the refusal comes at the save, leaves
        // the window open and repeats the text of the warning.
        Control<QCheckBox>(w, S("CbxOpe1"))->click();
        ClickButton(w, S("BtnEnregistrer"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(messages.textsOf(Kind::Erreur).value(0), Control<QLabel>(w, S("LblAvertissement"))->text());
        static_cast<QDialog*>(w)->done(QDialog::Rejected);
    });
    EXPECT_EQ(compte(S("RECETTE")), 0);
}

TEST_F(FenetrePaiement, TypedAmountsAreCheckedAndASaveClosesTheWindow)
{
    facture(S("FA1"), 100);
    facture(S("FA2"), 100);
    positionner(S("FA1"));
    bool ferme = false;
    payer([&](QWidget* w) {
        Control<QCheckBox>(w, S("CbxOpe2"))->click();
        // The amount is checked when the field is left, hence AfterTyping::Leave. Two ticked
        // invoices of 100 can take 200, so 250 is refused.
        TypeText(w, S("EdRcMontant"), S("250"), AfterTyping::Leave);
        EXPECT_EQ(messages.textsOf(Kind::Erreur).value(0),
            S("Le montant reçu est supérieur au montant à répartir sur les factures sélectionnées, veuillez vérifier votre saisie"));
        messages.clear();
        // Typing on a line works the other way round: the received amount follows the lines, 100 +
        // 60 = 160, so the save finds them equal.
        TypeText(w, S("EdPaiementOpe2"), S("60"), AfterTyping::Leave);
        EXPECT_EQ(texte(w, "EdRcMontant"), S("160,00"));
        EXPECT_EQ(texte(w, "LblMontantRC"), S("160,00"));
        EXPECT_EQ(MontantsNonFrancais(w), QStringList());
        ClickButton(w, S("BtnEnregistrer"));
        // Noted while the action runs, since the window can no longer be asked once payer has
        // returned.
        ferme = !w->isVisible();
    });
    EXPECT_TRUE(ferme);
    EXPECT_EQ(
        valeur(S("SELECT LIST(CAST(RC_MONTANT AS INTEGER), ' ') FROM (SELECT RC_MONTANT FROM RECETTE ORDER BY ORDER_ID)")).toString(), S("100 60"));
    EXPECT_EQ(IdExerciceCourant, 1);
}

// The "+" beside the payment mode opens the mode entry the program registers: the new mode is
// offered in the list, the payment keeps its own, and the list has the focus. Unregistered, the
// button is off.
TEST_F(FenetrePaiement, ThePlusBesideTheModeAddsAModeAndOffersItWithoutChoosingIt)
{
    facture(S("FA1"), 120);
    positionner(S("FA1"));
    // First opening with no mode entry registered: the button must be off.
    payer([](QWidget* w) {
        EXPECT_FALSE(Control<QPushButton>(w, S("BtnAjoutModePaiement"))->isEnabled());
        static_cast<QDialog*>(w)->done(QDialog::Rejected);
    });
    AjouterModePaiementFiche = AjouterModePaiement;
    // Unregisters the mode entry when the test ends, even if an assertion leaves it early, because
    // the pointer is global and would carry over to the next test.
    struct TDefaire {
        ~TDefaire() { AjouterModePaiementFiche = nullptr; }
    } defaire;
    payer([](QWidget* w) {
        auto* modes = Control<QComboBox>(w, S("EdModePaiement"));
        EXPECT_EQ(modes->count(), 1);
        QPushButton* plus = Control<QPushButton>(w, S("BtnAjoutModePaiement"));
        EXPECT_EQ(plus->toolTip(), S("Ajouter un mode de paiement"));
        // Registered before the click, as the click opens the entry window and only returns once
        // it is closed.
        OnNextModal(S("FrmAjoutModPai"), [](QWidget* e) {
            TypeText(e, S("EdCode"), S("VIR"), AfterTyping::Leave);
            TypeText(e, S("EdLibelle"), S("Virement"), AfterTyping::Leave);
            auto* paiement = Control<TSDBLookupComboBox>(e, S("EdPaiement"));
            paiement->setCurrentIndex(paiement->findData(S("Virement")));
            // Setting the index from code does not emit activated, which Qt sends only for a
            // choice made by the user, so the signal is sent by hand.
            Q_EMIT paiement->activated(paiement->currentIndex());
            ClickButton(e, S("BtnEnregistrer"));
        });
        plus->click();
        EXPECT_EQ(modes->count(), 2);
        EXPECT_NE(modes->findData(S("VIR")), -1);
        // The list has been refilled with the new mode in it, and the choice must still be the
        // payment's own mode, which the stored receipt confirms below.
        EXPECT_EQ(modes->currentData().toString(), S("CHQ"));
        EXPECT_EQ(w->focusWidget(), modes);
        ClickButton(w, S("BtnEnregistrer"));
    });
    EXPECT_EQ(valeur(S("SELECT CODE || ':' || PAIEMENT FROM TYPE_PAIEMENT WHERE CODE = 'VIR'")).toString(), S("VIR:Virement"));
    EXPECT_EQ(valeur(S("SELECT RC_PAIEMENT FROM RECETTE WHERE DF_NUM = 'FA1'")).toString(), S("CHQ"));
}

} // namespace
