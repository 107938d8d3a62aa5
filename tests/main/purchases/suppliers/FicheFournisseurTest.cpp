// The supplier card and its contact window on a real database, driven by their control names: a
// creation from the list, the postcode completion, the unknown address, the contacts and the quick
// addition of other screens.
#include "FournisseursFixture.h"

#include "CompletionAdresse.h"
#include "ConditionsRecherche.h"
#include "FAjoutModFour.h"
#include "FFournisseur.h"
#include "FSaisieContactFou.h"
#include "ModalDriver.h"
#include "RegistreRempli.h"
#include "VclDerivControles.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The choice of a row in a drop-down, as the user makes it.
void Choisir(QComboBox* Liste, const QString& Texte)
{
    // findText gives -1 for a row that is not offered. The fatal assertion then leaves only this
    // helper, so the calling test goes on with the former choice and its later checks fail as
    // well.
    const int ligne = Liste->findText(Texte);
    ASSERT_GE(ligne, 0) << Texte.toStdString();
    Liste->setCurrentIndex(ligne);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so a
    // handler connected to it would not run without this line.
    Q_EMIT Liste->activated(ligne);
}

struct Fiche : FournisseursFixture {
    void TearDown() override
    {
        // The windows closed by a test are gone before the next one looks for an open card.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The base teardown destroys md. Flushing the deferred deletions first lets the closed
        // cards go while the data module still exists.
        FournisseursFixture::TearDown();
    }

    // The card on a supplier already written, in modification.
    TFrmAjoutModFour* modifier()
    {
        // With the defaults of fournisseur() the address is 1 rue Neuve, 75001 PARIS. No contact
        // is written, so a test that needs one inserts it itself.
        fournisseur(QStringLiteral("0000001"), QStringLiteral("DUPONT"));
        sql(QStringLiteral("INSERT INTO FOU_TEL (FOU_CODE, FOU_PREF_TEL) VALUES ('0000001', '+33')"));
        // The rows must exist before the tables are opened, and the supplier is put in edit before
        // the card is built, the order followed wherever a test reopens a card.
        md->OuvrirFournisseurs(TConditionsRecherche());
        md->TblFournisseur.Edit();
        auto* f = new TFrmAjoutModFour;
        f->show();
        // Focus moves, and so the lookups on leaving, need the active window.
        f->activateWindow();
        // A fatal assertion needs a function returning void, hence EXPECT here although the
        // lookups depend on the focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        // Tests count the messages exactly, so whatever the opening raised is dropped.
        messages.clear();
        return f;
    }

    // lu asks the database, and so proves what a save wrote, while champ reads the current row of
    // a data set, changes not yet saved included.
    QString lu(const char* requete) { return valeur(QString::fromUtf8(requete)).toString(); }
    QString champ(TDataSet& DataSet, const char* Nom) { return DataSet.FieldByName(QString::fromLatin1(Nom)).AsString(); }
};

} // namespace

TEST_F(Fiche, ASupplierCreatedFromTheListIsWrittenWithItsAddressPhonesAndContact)
{
    TFrmFournisseurs* liste = new TFrmFournisseurs;
    liste->show();
    TMdFournisseur* m = liste->Module;
    // A modal window blocks the call that opens it, so its script is armed beforehand. This one
    // runs inside the trigger() of ActCreer below, which is why capturing locals by reference is
    // sound.
    OnNextModal([&](QWidget* modal) {
        auto* f = qobject_cast<TFrmAjoutModFour*>(modal);
        ASSERT_NE(f, nullptr);
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Fournisseurs"));
        // The supplier table is still empty, so the first code offered is number 1 padded to seven
        // digits.
        EXPECT_EQ(f->EdCode->text(), QStringLiteral("0000001"));
        EXPECT_FALSE(f->BtnModifierContact->isEnabled());
        // The box shows the long label but the row keeps the code: this choice is read back as
        // SARL from COD_CIV.
        Choisir(f->EdCatJur, QStringLiteral("Société à responsabilité limitée"));
        TypeText(f->EdRaisoc, QStringLiteral("Scierie Blanc"));
        TypeText(f->EdAdresseLig1, QStringLiteral("2 rue Neuve"));
        // Leaving the box sets off the completion: 7400 becomes 74000 and brings ANNECY, both
        // found again in FOU_ADR after the save.
        TypeText(f->EdCodePostal, QStringLiteral("7400"), AfterTyping::Leave);
        EXPECT_EQ(f->EdVille->text(), QStringLiteral("ANNECY"));
        TypeText(f, QStringLiteral("EdTelFixe"), QStringLiteral("450112233"));
        Choisir(f->EdModePaiement, QStringLiteral("Chèque"));
        // This script is nested in the card's own: it is armed while the card is open and consumed
        // by the click on BtnCreerContact.
        OnNextModal([](QWidget* contact) {
            auto* c = qobject_cast<TFrmSaisieContactFou*>(contact);
            ASSERT_NE(c, nullptr);
            c->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(c));
            EXPECT_EQ(c->windowTitle(), QStringLiteral("Saisie contact fournisseur"));
            // The number given to button() is the value stored in FOU_CIVILITE, so this 1 is the
            // first character of the contact text read at the end.
            c->RgCivilite->button(1)->click();
            TypeText(c->EdInterlocuteur, QStringLiteral("Anne Blanc"));
            TypeText(c->EdMail, QStringLiteral("anne@blanc.fr"));
            TypeText(c->EdTel, QStringLiteral("0450112233"));
            ClickButton(c, QStringLiteral("CbxEnvoiBdc"));
            c->BtnEnregistrer->click();
        });
        f->BtnCreerContact->click();
        EXPECT_TRUE(f->BtnModifierContact->isEnabled());
        f->BtnEnregistrer->click();
    });
    // Control comes back only once the card has closed, so the checks below see the finished save.
    liste->ActCreer->trigger();
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    // In SQL a null part makes a whole concatenation null, so a column left unwritten fails this
    // comparison too.
    EXPECT_EQ(lu("Select COD_CIV || ' ' || FOU_RAISOC || ' ' || DF_TYPE_PAIEMENT From FOURNISSEUR"), QStringLiteral("SARL Scierie Blanc Chèque"));
    EXPECT_EQ(lu("Select FOU_CP || ' ' || FOU_VILLE From FOU_ADR Where FOU_CODE = '0000001'"), QStringLiteral("74000 ANNECY"));
    EXPECT_EQ(lu("Select FOU_TEL_FIXE From FOU_TEL Where FOU_CODE = '0000001'"), QStringLiteral("450112233"));
    // The parts run together without separators: 1, Anne Blanc, 0450112233, then T for the ticked
    // box.
    EXPECT_EQ(
        lu("Select FOU_CIVILITE || FOU_INTERLOCUTEUR || FOU_TEL || ENVOI_BDC From CONTACT_FOURNISSEUR"), QStringLiteral("1Anne Blanc0450112233T"));
    // The list shows the saved supplier, its buttons on.
    EXPECT_EQ(champ(m->TblFournisseur, "FOU_RAISOC"), QStringLiteral("Scierie Blanc"));
    EXPECT_TRUE(liste->BtnModifier->isEnabled());
    liste->close();
}

TEST_F(Fiche, PostcodesAndTownsAreCompletedUnlessForcedOrTooLong)
{
    TFrmAjoutModFour* f = modifier();
    // One entry typed in one box, with the address and the screen expected after it; cp and
    // commune are the values held by the data set, not the texts shown.
    struct Cas {
        const char* saisie;
        bool ville; // typed in the town, else in the postcode
        bool force;
        const char* cp;
        const char* commune;
        int listeVilles, listeCP; // rows offered, -1 when the list stays hidden
        int questions;
    };
    // Every case starts from 75001 PARIS. 7400 has one answer and is completed, whereas 01400 has
    // ten towns, so PARIS stays until one is chosen. The unknown 99999 asks once and, on a yes, is
    // kept with its town emptied. 740001 is too long to be looked up and passes as typed. A town
    // works the other way: CHAMONIX brings 74400, and nullepart is put in capitals with the old
    // postcode kept after one question. Forcing removes the question and leaves the other field
    // alone.
    const Cas cas[] = {
        {"7400", false, false, "74000", "ANNECY", -1, -1, 0},
        {"01400", false, false, "01400", "PARIS", 10, -1, 0},
        {"99999", false, false, "99999", "", -1, -1, 1},
        {"740001", false, false, "740001", "PARIS", -1, -1, 0},
        {"99999", false, true, "99999", "PARIS", -1, -1, 0},
        {"CHAMONIX", true, false, "74400", "CHAMONIX", -1, -1, 0},
        {"nullepart", true, false, "75001", "NULLEPART", -1, -1, 1},
        {"nullepart", true, true, "75001", "NULLEPART", -1, -1, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.saisie);
        // The focus leaves the address boxes before the values are reset; a lookup set off by
        // leaving one afterwards could overwrite them.
        f->EdRaisoc->setFocus();
        md->TblFouAdr.FieldByName(QStringLiteral("FOU_CP")).SetAsString(QStringLiteral("75001"));
        md->TblFouAdr.FieldByName(QStringLiteral("FOU_VILLE")).SetAsString(QStringLiteral("PARIS"));
        // All the cases share one card, so the mark left by a resolved address must not carry over
        // to the next one.
        f->Adresse->Resolue = false;
        // A click toggles the box, so it is made only when the state differs from the one the case
        // wants.
        if (f->CbxForcerCP->isChecked() != c.force)
            f->CbxForcerCP->click();
        // The case 01400 ends with the list of towns on screen; the edits must be back before the
        // next case types in them.
        f->Adresse->MontrerEdits();
        messages.clear();
        // The question comes up while the box is being left, so its answer has to be ready before
        // the typing.
        messages.answer(true);
        TypeText(c.ville ? f->EdVille : f->EdCodePostal, QString::fromLatin1(c.saisie));
        // Moving the focus is what starts the lookup; until then the typed text has not been
        // completed.
        f->EdRaisoc->setFocus();
        EXPECT_EQ(champ(md->TblFouAdr, "FOU_CP"), QString::fromLatin1(c.cp));
        EXPECT_EQ(champ(md->TblFouAdr, "FOU_VILLE"), QString::fromLatin1(c.commune));
        // Visibility and row count are folded into one number, so a list shown empty (0) is told
        // apart from a hidden one (-1).
        EXPECT_EQ(f->EdListVille->isVisible() ? f->EdListVille->count() : -1, c.listeVilles);
        EXPECT_EQ(f->EdListCP->isVisible() ? f->EdListCP->count() : -1, c.listeCP);
        // The questions are counted rather than merely detected, so one asked twice for a single
        // exit would fail.
        EXPECT_EQ(int(messages.textsOf(Kind::InfoAsk).size()), c.questions);
    }
    // This relies on the order of the table: its last case is a forced one, so the box is still
    // ticked here.
    EXPECT_EQ(champ(md->TblFouAdr, "ADR_FORCEE"), QStringLiteral("T"));
    f->close();
}

TEST_F(Fiche, ATownChosenInTheListOfAPostcodeWritesThatTownsPostcode)
{
    TFrmAjoutModFour* f = modifier();
    TypeText(f->EdCodePostal, QStringLiteral("01400"));
    f->EdRaisoc->setFocus();
    // 01400 covers several towns, so the list must be offered; nothing below makes sense without
    // it, hence the fatal assertion.
    ASSERT_TRUE(f->EdListVille->isVisible());
    // The rows read postcode, dash, town, and the choice is split again into the two fields: 01400
    // and ROMANS.
    const int romans = f->EdListVille->findText(QStringLiteral("01400 - ROMANS"));
    ASSERT_GE(romans, 0);
    f->EdListVille->setFocus();
    f->EdListVille->setCurrentIndex(romans);
    Q_EMIT f->EdListVille->activated(romans);
    // The list is entered and left as a user would, so the checks cover the return to the plain
    // edit as well as the values written.
    f->EdRaisoc->setFocus();
    EXPECT_FALSE(f->EdListVille->isVisible());
    EXPECT_TRUE(f->EdVille->isVisible());
    EXPECT_EQ(champ(md->TblFouAdr, "FOU_CP") + QLatin1Char(' ') + champ(md->TblFouAdr, "FOU_VILLE"), QStringLiteral("01400 ROMANS"));
    EXPECT_TRUE(f->Adresse->Resolue);
    f->close();
}

TEST_F(Fiche, AnUnknownAddressEmptiesAndDisablesTheAddressUntilUnticked)
{
    TFrmAjoutModFour* f = modifier();
    f->CbxAdrInconnue->click();
    // The controls have different classes, so the list type is spelled out; a braced list of mixed
    // pointer types cannot be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{f->EdAdresseLig1, f->EdCodePostal, f->EdVille, f->CbxForcerCP, f->EdPays})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(champ(md->TblFouAdr, "FOU_VILLE").isEmpty());
    EXPECT_TRUE(champ(md->TblFouAdr, "FOU_PAYS").isEmpty());
    f->CbxAdrInconnue->click();
    EXPECT_TRUE(f->EdAdresseLig1->isEnabled());
    // Unticking gives the boxes back but not their content: 1 rue Neuve is gone for good.
    EXPECT_TRUE(champ(md->TblFouAdr, "FOU_ADR1").isEmpty());
    // The third click leaves the box ticked, which is the state the save must write as T.
    f->CbxAdrInconnue->click();
    f->BtnEnregistrer->click();
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    // The emptied town may be stored as null, which would turn the whole text null; Coalesce makes
    // it an empty text, so T alone is expected.
    EXPECT_EQ(lu("Select ADR_INCONNUE || Coalesce(FOU_VILLE, '') From FOU_ADR Where FOU_CODE = '0000001'"), QStringLiteral("T"));
    // Reopened on an unknown address, the card shows it disabled.
    md->TblFournisseur.Edit();
    auto* g = new TFrmAjoutModFour;
    g->show();
    EXPECT_FALSE(g->EdAdresseLig1->isEnabled());
    g->BtnFermer->click();
}

TEST_F(Fiche, CancellingTheContactWindowPutsItsValuesBackButKeepsTheRecipientBox)
{
    TFrmAjoutModFour* f = modifier();
    sql(QStringLiteral("INSERT INTO CONTACT_FOURNISSEUR (FOU_CODE, FOU_INTERLOCUTEUR, FOU_MAIL, FOU_CIVILITE, ENVOI_BDC) "
                       "VALUES ('0000001', 'Jean', 'jean@dupont.fr', 2, 'F')"));
    // The contact was inserted behind the back of the open table, so it is read again, and
    // ActiverBoutons then refreshes buttons computed when there was no contact.
    md->TblContactFou.Close();
    md->TblContactFou.Open();
    f->ActiverBoutons();
    ASSERT_TRUE(f->BtnModifierContact->isEnabled());
    OnNextModal([this](QWidget* fenetre) {
        auto* c = static_cast<TFrmSaisieContactFou*>(fenetre);
        EXPECT_TRUE(c->RgCivilite->button(2)->isChecked());
        c->RgCivilite->button(0)->click();
        TypeText(c->EdInterlocuteur, QStringLiteral("Jacques"), AfterTyping::Leave);
        c->CbxEnvoiBdc->click();
        messages.answer(true);
        c->BtnAnnuler->click();
    });
    f->BtnModifierContact->click();
    // The fixture has switched the cancel confirmation off, yet the question comes: the contact
    // window asks whatever that setting says.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Voulez-vous annuler votre saisie ?")});
    EXPECT_EQ(champ(md->TblContactFou, "FOU_INTERLOCUTEUR"), QStringLiteral("Jean"));
    EXPECT_EQ(champ(md->TblContactFou, "FOU_CIVILITE"), QStringLiteral("2"));
    // The name goes back to Jean and the civility to 2, but the box stays as clicked, from F to T,
    // and the card's save then writes Jean2T.
    EXPECT_EQ(champ(md->TblContactFou, "ENVOI_BDC"), QStringLiteral("T"));
    f->BtnEnregistrer->click();
    EXPECT_EQ(lu("Select FOU_INTERLOCUTEUR || FOU_CIVILITE || ENVOI_BDC From CONTACT_FOURNISSEUR"), QStringLiteral("Jean2T"));

    // A contact deleted on the card goes with the next save.
    md->TblFournisseur.Edit();
    auto* g = new TFrmAjoutModFour;
    g->show();
    g->ActSupprimerContact->trigger();
    EXPECT_FALSE(g->BtnSupprimerContact->isEnabled());
    // The deletion is held in the data set: the row is still in the database here and goes only
    // with the save at the end.
    EXPECT_EQ(lu("Select Count(*) From CONTACT_FOURNISSEUR"), QStringLiteral("1"));
    // A new contact left by Fermer is dropped, without a question.
    OnNextModal([](QWidget* fenetre) {
        TypeText(fenetre, QStringLiteral("EdInterlocuteur"), QStringLiteral("Paul"), AfterTyping::Leave);
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    g->ActCreerContact->trigger();
    // Jean is deleted and Paul was never kept, so the set is empty and no insertion is left open.
    EXPECT_EQ(md->TblContactFou.State(), dsBrowse);
    EXPECT_TRUE(md->TblContactFou.IsEmpty());
    EXPECT_FALSE(g->BtnModifierContact->isEnabled());
    // The messages were not cleared since the first cancellation, so the one question counted is
    // that one; neither the deletion nor Fermer added any.
    EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).size() == 1);
    g->BtnEnregistrer->click();
    EXPECT_EQ(lu("Select Count(*) From CONTACT_FOURNISSEUR"), QStringLiteral("0"));
}

TEST_F(Fiche, CancelOrCloseRevertsTheCardAndAskOnlyWhenTheSettingSays)
{
    TFrmAjoutModFour* f = modifier();
    TypeText(f->EdRaisoc, QStringLiteral("Autre nom"), AfterTyping::Leave);
    f->BtnAnnuler->click();
    // The fixture leaves the setting off, so the first cancellation goes through without a word.
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(md->TblFournisseur.State(), dsBrowse);
    EXPECT_EQ(champ(md->TblFournisseur, "FOU_RAISOC"), QStringLiteral("DUPONT"));
    EXPECT_FALSE(md->TblFouAdr.UpdatesPending());

    // With the setting on, Annuler asks and a refusal keeps the card open, while Fermer still
    // reverts without asking.
    ParamGeneraux->SetConfAnnulation(true);
    md->TblFournisseur.Edit();
    auto* g = new TFrmAjoutModFour;
    g->show();
    messages.answer(false);
    g->BtnAnnuler->click();
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Voulez-vous annuler votre saisie ?")});
    messages.clear();
    g->BtnFermer->click();
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(md->TblFournisseur.State(), dsBrowse);
}

TEST_F(Fiche, ThePlusBesideThePaymentModeOffersTheModeItAdded)
{
    const TRegistreRempli registre;
    TFrmAjoutModFour* f = modifier();
    const QString avant = champ(md->TblFournisseur, "DF_TYPE_PAIEMENT");
    QString entree;
    // The entry's own save is the payment modes' business: here the row is written as it would be.
    OnNextModal([&](QWidget* e) {
        entree = e->objectName();
        sql(QStringLiteral("INSERT INTO TYPE_PAIEMENT (CODE, LIBELLE, PAIEMENT) VALUES ('PRLV', 'Prélèvement mensuel', 'Prélèvement')"));
        // The entry ends as if cancelled and the new mode is expected all the same, so the card
        // must reload its modes whatever the result of the window.
        static_cast<QDialog*>(e)->reject();
    });
    f->BtnAjoutModePai->click();
    EXPECT_EQ(entree, QStringLiteral("FrmAjoutModPai"));
    // The data of a row is the PAIEMENT value, Prélèvement, not the label Prélèvement mensuel.
    EXPECT_GE(f->EdModePaiement->findData(QStringLiteral("Prélèvement")), 0);
    // The new mode is offered, not chosen: the supplier keeps the one it had.
    EXPECT_EQ(champ(md->TblFournisseur, "DF_TYPE_PAIEMENT"), avant);
    EXPECT_EQ(f->focusWidget(), f->EdModePaiement);
    f->BtnFermer->click();
}

TEST_F(Fiche, TheQuickAdditionCreatesASupplierOnAModuleOfItsOwn)
{
    // The fixture's module goes first, so the one met in the script can only come from
    // AjouterFournisseur.
    md.reset();
    QWidget appelant;
    OnNextModal([](QWidget* modal) {
        auto* f = static_cast<TFrmAjoutModFour*>(modal);
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        // MdFournisseur points to the module of the quick addition only while the call lasts; it
        // is null again once the call returns.
        EXPECT_EQ(MdFournisseur->TblFournisseur.State(), dsInsert);
        Choisir(f->EdCatJur, QStringLiteral("Association"));
        TypeText(f->EdRaisoc, QStringLiteral("Les Amis du Bois"));
        ClickButton(f, QStringLiteral("CbxAdrInconnue"));
        Choisir(f->EdModePaiement, QStringLiteral("Chèque"));
        f->BtnEnregistrer->click();
    });
    AjouterFournisseur(&appelant);
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(MdFournisseur, nullptr);
    EXPECT_EQ(lu("Select FOU_CODE || ' ' || FOU_RAISOC From FOURNISSEUR"), QStringLiteral("0000001 Les Amis du Bois"));
}
