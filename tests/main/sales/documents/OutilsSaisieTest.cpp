// The header tools of the entry screen reached by their controls: the fees and comment buttons, the
// switches, the date, member and entity buttons, and the help on disbursements.
#include "SaisieFixture.h"

#include "FAjoutModFactures_Light.h"
#include "Globales.h"
#include "ScriptedMessages.h"
#include "UClassesParam.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

using Kind = ScriptedMessages::Kind;

// facture() runs the whole course of a test: it stores the invoice, opens the list, then the entry
// screen, hands that to the action and closes it with BtnAnnuler. Checks on the screen or the
// module therefore belong inside the action.
struct OutilsSaisie : Saisie {
    void SetUp() override
    {
        Saisie::SetUp();
        // A fatal failure in the base SetUp does not stop this one, so it has to be tested before
        // the database is used.
        if (HasFatalFailure())
            return;
        client(QStringLiteral("CL00001"), QStringLiteral("Durand"));
    }
    // An invoice of one line, its entry screen open on it for the action.
    void facture(ModalAction Action, const ParametresSql& Entete = {})
    {
        // The options row is stored with fees at zero, so the options dialog has a row to open on.
        document(QStringLiteral("FA-2026-1"), QStringLiteral("FA"), {{1, 100, 100}}, Entete,
            {{QStringLiteral("DF_FRAIS_PORT"), 0.0}, {QStringLiteral("DF_FRAIS_DOSSIER"), 0.0}});
        ouvrir(QStringLiteral("FA"));
        // The cancel comes after the action, whatever the action did. A failed ASSERT in it leaves
        // only the lambda, so the screen is still closed and the test does not hang.
        ouvrirDocument(QStringLiteral("FA-2026-1"), [Action](QWidget* f) {
            Action(f);
            ClickButton(f, QStringLiteral("BtnAnnuler"));
        });
        // A dialog that was expected but never opened shows up here; otherwise its checks would be
        // skipped in silence.
        ExpectModalStepsDone();
    }
    // The module of the list the screen was opened from.
    TMdFactures& module() { return *liste->Module; }
    static bool actif(QWidget* Fenetre, const char* Nom) { return Control<QWidget>(Fenetre, QString::fromLatin1(Nom))->isEnabled(); }
};

TEST_F(OutilsSaisie, TheFeesButtonOfAGoodsOnlyCompanyNeedsTheCashDiscount)
{
    // The company and its settings are fixed before facture() opens the screen on them.
    Entreprise->SetActivite(10);
    ParamGeneraux->SetEscompte(false);
    facture([this](QWidget* f) {
        // The button stays enabled even though the fees are refused: the refusal comes as a
        // message on the click.
        EXPECT_TRUE(actif(f, "BtnFDP_Eco_Part"));
        ClickButton(f, QStringLiteral("BtnFDP_Eco_Part"));
        const QStringList erreurs = messages.textsOf(Kind::Erreur);
        ASSERT_EQ(erreurs.size(), 1);
        // Only the two ends of the message are compared; its middle is left free.
        EXPECT_TRUE(erreurs[0].startsWith(QStringLiteral("Vous n'avez pas d'activité de service paramétrée, vous ne pouvez donc pas saisir")));
        EXPECT_TRUE(erreurs[0].endsWith(QStringLiteral("afin de pouvoir saisir des frais de port ou de dossier sur les factures")));

        // With the cash discount the options dialog opens on the document's options row.
        ParamGeneraux->SetEscompte(true);
        // The step is registered before the click, as the click returns only once the dialog is
        // closed. By the time the dialog shows, the options row is already in edit.
        OnNextModal(QStringLiteral("FrmFactOptions"), [this](QWidget* options) {
            EXPECT_EQ(module().TblFactOpt.State(), dsEdit);
            ClickButton(options, QStringLiteral("BtnFermer"));
        });
        ClickButton(f, QStringLiteral("BtnFDP_Eco_Part"));
        // The one error is that of the first click: the second added none. The setting changed
        // while the screen was open, so it is read again at each click.
        EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
    });
}

TEST_F(OutilsSaisie, TheCommentButtonTurnsGreenWhileTheDocumentHasAComment)
{
    // Reads the style sheet afresh at each call, since the colour of the button is found only in
    // that text.
    const auto fond = [](QWidget* f) { return Control<QPushButton>(f, QStringLiteral("BtnCommentaire"))->styleSheet(); };
    facture([&](QWidget* f) {
        EXPECT_FALSE(fond(f).contains(QStringLiteral("rgb(0, 128, 0)")));
        OnNextModal(QStringLiteral("FrmComment"), [](QWidget* c) {
            TypeText(Control<QTextEdit>(c, QStringLiteral("rve")), QStringLiteral("Livraison le matin"));
            ClickButton(c, QStringLiteral("BtnValider"));
        });
        ClickButton(f, QStringLiteral("BtnCommentaire"));
        EXPECT_TRUE(fond(f).contains(QStringLiteral("rgb(0, 128, 0)")));
        OnNextModal(QStringLiteral("FrmComment"), [](QWidget* c) {
            // A comment made only of spaces counts as none, so the button goes back to grey.
            TypeText(Control<QTextEdit>(c, QStringLiteral("rve")), QStringLiteral("   "));
            ClickButton(c, QStringLiteral("BtnValider"));
        });
        ClickButton(f, QStringLiteral("BtnCommentaire"));
        EXPECT_TRUE(fond(f).contains(QStringLiteral("rgb(224, 224, 224)")));
    });
}

TEST_F(OutilsSaisie, TickingReverseChargeOnTheScreenReworksTheLinesAndLocksTheDisbursement)
{
    // The liability starts before the date of the document, so the invoice falls under VAT until
    // the reverse charge takes it out.
    assujetti(QDate(2026, 1, 1));
    facture([this](QWidget* f) {
        // The line has no account left under the code without VAT: its picker is cancelled.
        OnNextModal(QStringLiteral("FrmCompteCompta"), [](QWidget* c) { ClickButton(c, QStringLiteral("BtnAnnuler")); });
        ClickButton(f, QStringLiteral("CbxAutoLiquidation"));
        EXPECT_EQ(module().TblFactures.FieldByName(QStringLiteral("AUTO_LIQUIDATION")).AsString(), QStringLiteral("T"));
        // The change reaches the working lines at once, without a save: the line passes to code
        // 00, and the disbursement box is disabled along with it.
        EXPECT_EQ(module().CdsLigFactAff.FieldByName(QStringLiteral("DF_TYPE_TVA")).AsString(), QStringLiteral("00"));
        EXPECT_FALSE(actif(f, "CbxDebours"));
        // Cancelling the account picker is not treated as an error.
        EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    });
}

TEST_F(OutilsSaisie, TheDateButtonAsksFirstAndNoStillPutsTheHeaderInEdit)
{
    facture([this](QWidget* f) {
        // The answer is queued before the click, which asks the question and waits for it.
        messages.answer(false);
        ClickButton(f, QStringLiteral("BtnDateFacture"));
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Voulez-vous modifier la date ?")});
        // Answering no does not leave the header as it was: it is in edit all the same. The
        // closing cancel of facture() then ends that edit.
        EXPECT_EQ(module().TblFactures.State(), dsEdit);
    });
}

TEST_F(OutilsSaisie, TheMemberButtonWritesTheMemberOrNoneWhenCancelled)
{
    // The setting is made before the screen opens, where it shows the member button.
    Entreprise->SetSpCooperativeSAP(true);
    // The test stores a single member, so validating the picker without choosing a row must give
    // number 7.
    inserer(QStringLiteral("COOP_ENTREPRISE"),
        {{QStringLiteral("NUM_ADHERENT"), 7}, {QStringLiteral("ENTREPRISE"), QStringLiteral("L'Atelier")}, {QStringLiteral("SIRET"), QString()}});
    facture([this](QWidget* f) {
        EXPECT_TRUE(visible(f, "BtnAideAdherent"));
        OnNextModal(QStringLiteral("FrmSelAdherent"), [](QWidget* s) { ClickButton(s, QStringLiteral("BtnValider")); });
        ClickButton(f, QStringLiteral("BtnAideAdherent"));
        EXPECT_EQ(module().TblFactures.FieldByName(QStringLiteral("NUM_ADHERENT")).AsInteger(), 7);
        EXPECT_EQ(texte(f, "LblEntrepriseAdh"), QStringLiteral("L'Atelier"));
        // Cancelling the picker does not keep the member chosen before: 7 goes back to 0 and the
        // name on the screen is emptied.
        OnNextModal(QStringLiteral("FrmSelAdherent"), [](QWidget* s) { ClickButton(s, QStringLiteral("BtnAnnuler")); });
        ClickButton(f, QStringLiteral("BtnAideAdherent"));
        EXPECT_EQ(module().TblFactures.FieldByName(QStringLiteral("NUM_ADHERENT")).AsInteger(), 0);
        EXPECT_TRUE(texte(f, "LblEntrepriseAdh").isEmpty());
    });
}

TEST_F(OutilsSaisie, TheEntityBoxAndSearchNameWhoIssuesTheDocument)
{
    ParamGeneraux->SetMultiEntites(true);
    // The company's own name is both what the invoice starts with and what a cancelled search
    // falls back on.
    Entreprise->SetEntRaisoc(QStringLiteral("Ma Société"));
    inserer(QStringLiteral("ENTITE"), {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Zzz Déco")}});
    facture(
        [this](QWidget* f) {
            // Reads the header field again at each call, so the same lambda serves before and
            // after each click.
            const auto entite = [this] { return module().TblFactures.FieldByName(QStringLiteral("ENTITE_RAISOC")).AsString(); };
            ClickButton(f, QStringLiteral("CbxEntite"));
            EXPECT_TRUE(actif(f, "BtnAideEntite"));
            OnNextModal(QStringLiteral("FrmSelEntite"), [](QWidget* s) { ClickButton(s, QStringLiteral("BtnValider")); });
            ClickButton(f, QStringLiteral("BtnAideEntite"));
            EXPECT_EQ(entite(), QStringLiteral("Zzz Déco"));
            EXPECT_EQ(Control<QLineEdit>(f, QStringLiteral("EdAideEntite"))->text(), QStringLiteral("Zzz Déco"));
            // A cancelled search puts back the company's own name and does not leave Zzz Déco.
            OnNextModal(QStringLiteral("FrmSelEntite"), [](QWidget* s) { ClickButton(s, QStringLiteral("BtnAnnuler")); });
            ClickButton(f, QStringLiteral("BtnAideEntite"));
            EXPECT_EQ(entite(), QStringLiteral("Ma Société"));
            // Unticking the box disables the search field and leaves the company as the issuer.
            ClickButton(f, QStringLiteral("CbxEntite"));
            EXPECT_FALSE(actif(f, "EdAideEntite"));
            EXPECT_EQ(entite(), QStringLiteral("Ma Société"));
        },
        {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Ma Société")}});
}

TEST_F(OutilsSaisie, TheHelpOnDisbursementsIsShippedBesideTheProgramAndAMissingOneIsNamed)
{
    // AIDE_DEBOURS is a string literal holding the path of the help. The test stops here, naming
    // that path, if the file cannot be opened.
    QFile aide(QStringLiteral(AIDE_DEBOURS));
    ASSERT_TRUE(aide.open(QIODevice::ReadOnly)) << AIDE_DEBOURS;
    // These five characters begin a PDF file, so an empty file or one of another kind would fail.
    EXPECT_TRUE(aide.read(5) == "%PDF-");
    // The tests run beside no help: the box names the file looked for.
    facture([this](QWidget* f) {
        auto* menu = Control<QAction>(f, QStringLiteral("MenuItem1"));
        EXPECT_EQ(menu->text(), QStringLiteral("Aide débours"));
        // Triggering the action does what choosing the entry would, without opening the menu.
        menu->trigger();
        const QStringList erreurs = messages.textsOf(Kind::Erreur);
        ASSERT_EQ(erreurs.size(), 1);
        // Only the end is compared, as the folder named before it depends on where the tests run.
        EXPECT_TRUE(erreurs[0].endsWith(QStringLiteral("Gestion des débours.pdf")));
    });
}

} // namespace
