// The contacts, follow-ups and note pages of the customer card, as the program gives them to the
// card: a first contact made from a person, a deletion given back by "Annuler", the follow-up
// buttons, and a note written only once typed, its modification date only once changed.
#include "AppSettings.h"
#include "EditeurMentions.h"
#include "EditionsAutres.h"
#include "EditionsSuivisPDF.h"
#include "FAjoutModClient_2.h"
#include "MClient.h"
#include "ModalDriver.h"
#include "PageContactsClient.h"
#include "PagesCarteClient.h"
#include "Poppler.h"
#include "RegistreFenetres.h"
#include "SuivisFixture.h"
#include "UClassesParam.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {

// Opens the customer card on CL001 and works its contacts, follow-ups and note pages through their
// buttons, checking the database after a save, a cancellation or a deletion. SetUp registers the
// functions that build the three pages; ouvrir then puts the customer in edition, builds the card
// and selects a tree node, and page gives the page now shown. The module md outlives the
// successive cards, and tests also read or change its tables directly. A test that opens the card
// again destroys the previous one first.
constexpr int NoeudContacts = 4;
// Like its neighbours, a zero-based position among the top-level items of the card's tree; a node
// inserted before it shifts the value.
constexpr int NoeudSuivis = 7;
constexpr int NoeudNotes = 8;

struct PagesCarte : SuivisFixture {
    std::unique_ptr<TMdClient> md;
    std::unique_ptr<TFrmAjoutModClient_2> carte;

    void SetUp() override
    {
        SuivisFixture::SetUp();
        if (HasFatalFailure())
            return;
        auto registre = OuvrirRegistre();
        // Host and port designate the local machine, so whatever reads these settings contacts no
        // outside server.
        registre->setValue(QStringLiteral("Installation/HoteTestInternet"), QStringLiteral("127.0.0.1"));
        registre->setValue(QStringLiteral("Installation/PortTestInternet"), 1);
        // These functions are global and must be in place before a card is built. TearDown removes
        // them with Fenetres::Vider.
        Fenetres::PageContactsClient = [](QWidget* Carte, TMdClient& Module) { return new TPageContactsClient(Carte, Module); };
        Fenetres::PageSuivisClient = [](QWidget* Carte, TMdClient& Module) { return new TPageSuivisClient(Carte, Module); };
        Fenetres::PageNoteClient = [](QWidget* Carte, TMdClient& Module) { return new TPageNoteClient(Carte, Module); };
        client(QStringLiteral("CL001"), QStringLiteral("Claire Dumas"));
        // An UPDATE creates no row, so it relies on client having made the addresses. It needs no
        // WHERE because CL001 is the only customer added here.
        sql(QStringLiteral("UPDATE CLI_ADR_SIEGE SET CLI_ADR1 = '1 rue de la Paix', CLI_CP = '75001', CLI_VILLE = 'PARIS'"));
        sql(QStringLiteral("UPDATE CLI_ADR SET CLI_CP = '75001', CLI_VILLE = 'PARIS'"));
        // Prefix and number are stored apart, the form in which the first contact is expected to
        // receive them.
        inserer(QStringLiteral("CLI_TEL"),
            {{QStringLiteral("CLI_CODE"), QStringLiteral("CL001")}, {QStringLiteral("CLI_PREF_TEL"), QStringLiteral("+33")},
                {QStringLiteral("CLI_TEL_FIXE"), QStringLiteral("145678901")}, {QStringLiteral("CLI_PREF_PORT"), QStringLiteral("+33")},
                {QStringLiteral("CLI_PORT"), QStringLiteral("612345678")}});
        md = std::make_unique<TMdClient>();
    }
    void TearDown() override
    {
        // The pages receive the module by reference, so the card goes before md.
        carte.reset();
        md.reset();
        Fenetres::Vider();
        // Gives each of these codes an empty construction, so that one set by a test does not
        // reach the next.
        for (const char* code : {"RI", "NO", "NO2", "N2"})
            DefinirConstructionPDF(QLatin1String(code), {});
        SuivisFixture::TearDown();
    }
    // The card of CL001 in modification, on the page of that node.
    void ouvrir(int Noeud)
    {
        // Closing and reopening makes the query read again the rows changed by direct SQL since
        // the last card.
        md->TblClient.Close();
        md->TblClient.Open();
        // On failure this leaves ouvrir only, and the calling test goes on.
        ASSERT_TRUE(md->TblClient.Locate(QStringLiteral("CLI_CODE"), QStringLiteral("CL001")));
        // The card is built on a customer already in edition, so this comes before its
        // construction.
        md->TblClient.Edit();
        carte = std::make_unique<TFrmAjoutModClient_2>();
        carte->show();
        carte->TreeView->setCurrentItem(carte->TreeView->topLevelItem(Noeud));
        // Messages shown while the card opens are dropped, leaving the test those of its own
        // actions.
        messages.clear();
    }
    // Gives null when the page shown is of another type. The page belongs to the current card, so
    // the pointer must be fetched again after each ouvrir.
    template <class T> T* page() { return dynamic_cast<T*>(carte->AdvPager->currentWidget()); }
    QString lu(const QString& Requete) { return valeur(Requete).toString(); }
};

} // namespace

TEST_F(PagesCarte, TheFirstContactOfAPersonIsThePersonOtherwiseBlank)
{
    // The parts follow the order of the fields read below. Civility 2 marks a person: name and
    // telephones are copied, the contact's civility is 1 and ENVOI_FACT is T. With 0 the contact
    // starts blank, with civility -1 and ENVOI_FACT F.
    const struct {
        int Civilite;
        const char* Attendu;
    } cas[] = {
        {2, "Claire Dumas|1|T|145678901|+33|612345678|+33"},
        {0, "|-1|F||||"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Civilite);
        sql(QStringLiteral("UPDATE CLIENT SET CIVILITE = :C"), {{QStringLiteral("C"), c.Civilite}});
        ouvrir(NoeudContacts);
        auto* contacts = page<TPageContactsClient>();
        ASSERT_NE(contacts, nullptr);
        EXPECT_FALSE(contacts->BtnModifier->isEnabled());
        QString lus;
        // The values are read while the entry window is open, because the contact is still being
        // entered and the window is then closed without saving.
        OnNextModal(QStringLiteral("FrmSaisieContact"), [this, &lus](QWidget* w) {
            QStringList valeurs;
            for (const char* champ : {"CLI_INTERLOCUTEUR", "CLI_CIVILITE", "ENVOI_FACT", "CLI_TEL", "CLI_PREF_TEL", "CLI_PORT", "CLI_PREF_PORT"})
                valeurs << md->TblContactCli.FieldByName(QString::fromLatin1(champ)).AsString();
            lus = valeurs.join(QLatin1Char('|'));
            ClickButton(w, QStringLiteral("BtnFermer"));
        });
        contacts->BtnCreer->click();
        ExpectModalStepsDone();
        EXPECT_EQ(lus, QString::fromUtf8(c.Attendu));
        carte.reset();
    }
}

TEST_F(PagesCarte, AContactDeletedThenTheCardCancelledStaysInTheDatabase)
{
    inserer(QStringLiteral("CONTACT_CLIENT"),
        {{QStringLiteral("CLI_CODE"), QStringLiteral("CL001")}, {QStringLiteral("CLI_INTERLOCUTEUR"), QStringLiteral("Porthos")}});
    ouvrir(NoeudContacts);
    auto* contacts = page<TPageContactsClient>();
    ASSERT_NE(contacts, nullptr);
    EXPECT_TRUE(contacts->BtnSupprimer->isEnabled());
    contacts->BtnSupprimer->click();
    EXPECT_TRUE(messages.calls().empty());
    // The only contact has gone from the page, so there is nothing left to delete, although the
    // card has not been saved.
    EXPECT_FALSE(contacts->BtnSupprimer->isEnabled());
    // Cancelling the card gives up the deletion made on its page; the query below then finds the
    // contact again.
    carte->BtnAnnuler->click();
    EXPECT_EQ(lu(QStringLiteral("SELECT LIST(CLI_INTERLOCUTEUR) FROM CONTACT_CLIENT")), QStringLiteral("Porthos"));
}

TEST_F(PagesCarte, AFollowUpIsKeptWhenItsDeletionIsRefused)
{
    ouvrir(NoeudSuivis);
    auto* suivis = page<TPageSuivisClient>();
    ASSERT_NE(suivis, nullptr);
    EXPECT_FALSE(suivis->BtnModifier->isEnabled());
    EXPECT_FALSE(suivis->BtnSupprimer->isEnabled());
    // The card opened without any follow-up is destroyed before the rows are inserted, so that the
    // next one loads them.
    carte.reset();
    // The follow-up type comes first: CLI_TYPE_SUIVI below refers to its ID, 1.
    inserer(QStringLiteral("SUIVI"), {{QStringLiteral("ID"), 1}, {QStringLiteral("SUIVI"), QStringLiteral("Appel")}});
    inserer(QStringLiteral("CLI_SUIV"),
        {{QStringLiteral("ID"), 5}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL001")}, {QStringLiteral("CLI_TYPE_SUIVI"), 1},
            {QStringLiteral("CLI_RESUME"), QStringLiteral("Appel")}, {QStringLiteral("STATUS"), 0},
            {QStringLiteral("CLI_SUIV_DATE_CREAT"), maintenant}});
    ParamGeneraux->SetOpeConfSupp(true);
    ouvrir(NoeudSuivis);
    // The earlier pointer belonged to the destroyed card and must not be used again.
    suivis = page<TPageSuivisClient>();
    EXPECT_TRUE(suivis->BtnSupprimer->isEnabled());
    // The answer is given before the click because the question is asked during it. Refused, the
    // row stays and the count is 1.
    messages.answer(false);
    suivis->BtnSupprimer->click();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Confirmez-vous la suppression de cette fiche de suivi ?")});
    EXPECT_EQ(lu(QStringLiteral("SELECT COUNT(*) FROM CLI_SUIV")), QStringLiteral("1"));
    messages.answer(true);
    suivis->BtnSupprimer->click();
    // The row is gone as soon as the answer is yes, with no save of the card.
    EXPECT_EQ(lu(QStringLiteral("SELECT COUNT(*) FROM CLI_SUIV")), QStringLiteral("0"));
    EXPECT_FALSE(suivis->BtnModifier->isEnabled());
}

TEST_F(PagesCarte, ANoteIsWrittenOnlyOnceTypedAndStampedOnlyOnceChanged)
{
    // The modification date is NULL until a change, and without COALESCE it would make the whole
    // line NULL.
    const QString ligneNote
        = QStringLiteral("SELECT CLI_CODE || '|' || CLI_NOTE_DATE_CREAT || '|' || COALESCE(CLI_NOTE_DATE_MOD, '') FROM CLI_NOTES");
    // Viewed and saved untouched: nothing written.
    ouvrir(NoeudNotes);
    ASSERT_NE(page<TPageNoteClient>(), nullptr);
    carte->BtnEnregistrer->click();
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    EXPECT_EQ(lu(QStringLiteral("SELECT COUNT(*) FROM CLI_NOTES")), QStringLiteral("0"));
    carte.reset();

    // Typed: written with the customer, not yet modified.
    ouvrir(NoeudNotes);
    page<TPageNoteClient>()->rve->Editeur->setPlainText(QStringLiteral("Préfère être appelée le matin"));
    carte->BtnEnregistrer->click();
    EXPECT_EQ(lu(ligneNote), QStringLiteral("CL001|2026-06-15 10:00:00.0000|"));
    carte.reset();

    // Viewed again and saved untouched: its modification date stays empty; changed: stamped.
    maintenant = maintenant.addSecs(3600);
    ouvrir(NoeudNotes);
    carte->BtnEnregistrer->click();
    EXPECT_EQ(lu(ligneNote), QStringLiteral("CL001|2026-06-15 10:00:00.0000|"));
    carte.reset();
    ouvrir(NoeudNotes);
    page<TPageNoteClient>()->rve->Editeur->setPlainText(QStringLiteral("Préfère l'après-midi"));
    carte->BtnEnregistrer->click();
    EXPECT_EQ(lu(ligneNote), QStringLiteral("CL001|2026-06-15 10:00:00.0000|2026-06-15 11:00:00.0000"));
    // Looks for the typed words inside the column, without requiring that it hold nothing else.
    EXPECT_TRUE(lu(QStringLiteral("SELECT CAST(CLI_COMMENTAIRE AS VARCHAR(2000)) FROM CLI_NOTES")).contains(QStringLiteral("après-midi")));
}

TEST_F(PagesCarte, TheNotePagePrintsTheNoteWithTheHeadOfficeAsTheCardShowsIt)
{
    DefinirEditionsSuivisPDF();
    // The PDF is written below the test's own folder, and the accent in the path is exercised too.
    Chemins->SetChemResultat(home.path() + QStringLiteral("/Résultats/"));
    ParamGeneraux->SetReplaceFichier(true);
    ouvrir(NoeudNotes);
    auto* note = page<TPageNoteClient>();
    ASSERT_NE(note, nullptr);
    // A ticked reminder without a date stops the printing before any window opens, which is why no
    // modal step is registered for this click. Unticking it afterwards lets the second printing
    // through.
    note->cbxRappel->click();
    note->BtnImprimer->click();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("La date d'échéance est obligatoire si la case \"Rappel\" est cochée")});
    note->cbxRappel->click();
    note->rve->Editeur->setPlainText(QStringLiteral("Rappeler après les congés"));
    // A head office changed on the card and not yet saved prints as typed.
    md->TblCliAdrSiege.FieldByName(QStringLiteral("CLI_ADR1")).SetAsString(QStringLiteral("8 quai des Brumes"));
    // One click on BtnImprimer opens the print choice and then the edition window; their steps are
    // registered in that order.
    OnNextModal(QStringLiteral("FrmImpAper"), [](QWidget* w) {
        ClickButton(w, QStringLiteral("RgChoixImpression1"));
        ClickButton(w, QStringLiteral("BtnValider"));
    });
    OnNextModal(QStringLiteral("FrmEditionOther"), [](QWidget* w) {
        ClickButton(w, QStringLiteral("BtnPdf"));
        ClickButton(w, QStringLiteral("BtnQuitter"));
    });
    note->BtnImprimer->click();
    ExpectModalStepsDone();
    const QString texte = PdfTexte(PdfVerifie(Chemins->WChemResultat() + QStringLiteral("Notes - CL001.pdf")));
    // The database still holds "1 rue de la Paix", so finding "8 quai des Brumes" shows that the
    // address comes from the card. The third text joins the postcode and town, left unchanged.
    for (const char* attendu : {"Claire Dumas", "8 quai des Brumes", "75001 PARIS", "Rappeler après les congés"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu;
}

TEST_F(PagesCarte, TheNoteToolbarWaitsForTheEditorsFocusEachTimeThePageIsShown)
{
    // The card active, as the user has it; its nodes chosen with the mouse.
    ouvrir(0);
    carte->activateWindow();
    // Qt gives keyboard focus only within the active window; without this wait the focus checks
    // below would depend on the desktop.
    ASSERT_TRUE(QTest::qWaitForWindowActive(carte.get()));
    // A real click also moves the focus to the tree, which setCurrentItem would not do. The item's
    // rectangle is in viewport coordinates, so the click goes to the viewport.
    const auto choisir = [this](int Noeud) {
        QTreeWidget* arbre = carte->TreeView;
        QTest::mouseClick(arbre->viewport(), Qt::LeftButton, {}, arbre->visualItemRect(arbre->topLevelItem(Noeud)).center());
    };
    choisir(NoeudNotes);
    TPageNoteClient* note = page<TPageNoteClient>();
    ASSERT_NE(note, nullptr);
    TEditeurMentions* rve = note->rve;
    // Collects the enabled state of the two boxes, then of each tool button found under the
    // editor, so a button added later is covered without changing the test.
    const auto outils = [rve] {
        QList<bool> actifs;
        for (QWidget* w : std::initializer_list<QWidget*>{rve->Police, rve->Taille})
            actifs << w->isEnabled();
        for (QToolButton* b : rve->findChildren<QToolButton*>())
            actifs << b->isEnabled();
        return actifs;
    };
    const QList<bool> eteints(outils().size(), false), allumes(outils().size(), true);
    // More than two states means at least one tool button was found besides the two boxes;
    // otherwise the comparisons would pass without checking any button.
    ASSERT_GT(outils().size(), 2);
    EXPECT_EQ(outils(), eteints);
    // Bold typed before the editor is entered changes nothing.
    QTest::keyClick(carte.get(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_FALSE(rve->Editeur->fontWeight() > QFont::Normal);

    QTest::mouseClick(rve->Editeur->viewport(), Qt::LeftButton);
    EXPECT_EQ(outils(), allumes);
    // Leaving the page and coming back must switch the tools off again, even though the editor was
    // entered before.
    choisir(0);
    choisir(NoeudNotes);
    EXPECT_FALSE(rve->Editeur->hasFocus());
    EXPECT_EQ(outils(), eteints);
    QTest::mouseClick(rve->Editeur->viewport(), Qt::LeftButton);
    EXPECT_EQ(outils(), allumes);
}
