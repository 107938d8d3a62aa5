// The customer card on a real database, driven by its control names: the save of a new customer
// in one go, the close question, the balance, the postcode completion and the address choices.
#include "ClientsFixture.h"

#include "AppSettings.h"
#include "FAjoutModClient_2.h"
#include "FClients.h"
#include "FSelNaissance.h"
#include "FbClient.h"
#include "ModalDriver.h"
#include "RegistreRempli.h"
#include "VclDerivControles.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString CarteIndisponible
    = QStringLiteral("En raison d'une modification par Google des accès à son API, cette fonctionnalité a été temporairement désactivée");
const QString HorsLigne
    = QStringLiteral("Affichage de la carte impossible, veuillez vérifier votre connexion internet ou contacter votre administrateur");

// Every test on this fixture starts offline and with customer CL001 in the base, so the next
// customer created gets the code CL002.
struct Fiche : ClientsFixture {
    void SetUp() override
    {
        // The base fixture goes first: the settings and the customer below are written into what
        // it sets up.
        ClientsFixture::SetUp();
        // No connection: a refused local port answers at once.
        auto registre = OuvrirRegistre();
        registre->setValue(QStringLiteral("Installation/HoteTestInternet"), QStringLiteral("127.0.0.1"));
        registre->setValue(QStringLiteral("Installation/PortTestInternet"), 1);
        client(QStringLiteral("CL001"), QStringLiteral("L'Atelier du Bois"));
    }

    // The card on the existing customer, in modification.
    std::unique_ptr<TFrmAjoutModClient_2> modifier()
    {
        // The dataset is opened and put in edit before the card is built, because the card works
        // on the row it finds there. This leaves the module on CL001, the only customer of the
        // fixture.
        md->TblClient.Open();
        md->TblClient.Edit();
        auto f = std::make_unique<TFrmAjoutModClient_2>();
        f->show();
        // Focus moves, and so the lookups on leaving, need the active window.
        f->activateWindow();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns the card.
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        // Opening the card offline already reports the connection error. It is dropped here so
        // that a test sees only the messages its own actions cause.
        messages.clear();
        return f;
    }

    // Reads one value as text straight from the base, so that a test checks what was written and
    // not what the card still holds in memory. A null value reads as an empty string, which some
    // tests rely on.
    QString lu(const char* requete) { return valeur(QString::fromUtf8(requete)).toString(); }
};

} // namespace

TEST_F(Fiche, ACustomerCreatedFromTheListIsWrittenWithAllItsRowsAtOnce)
{
    TFrmClients liste;
    liste.show();
    TMdClient* m = liste.Module;
    // The handler is registered before the action is triggered, since a modal window keeps control
    // until it closes. Everything in it runs inside the trigger() call below, and the checks after
    // that call see the saved result.
    OnNextModal([&](QWidget* modal) {
        auto* f = qobject_cast<TFrmAjoutModClient_2*>(modal);
        // A fatal assertion leaves only this handler, not the test; the checks on the base then
        // fail in their turn.
        ASSERT_NE(f, nullptr);
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Fiche client - Ajout d'un nouveau client"));
        // The five detail rows are already in insertion when the card opens, so one save can write
        // them along with the customer.
        for (TSQuery* ligne : {&m->TblCliAdr, &m->TblCliAdrSiege, &m->TblCliAdrFact, &m->TblCliTel, &m->TblcliSAP})
            EXPECT_EQ(ligne->State(), dsInsert) << ligne->objectName().toStdString();
        EXPECT_TRUE(m->TblCliAdr.FieldByName(QStringLiteral("CLI_VILLE")).AsString().isEmpty());
        texte(m->TblClient, "COD_CIV", QStringLiteral("SARL"));
        TypeText(f->EdRaisoc, QStringLiteral("Menuiserie Blanc"));
        TypeText(Control<QLineEdit>(f, "EdAdresseLig1"), QStringLiteral("2 rue Neuve"));
        // A postcode typed without its last digit: 7400 matches a single entry, 74000 ANNECY, so
        // it is completed without a list to choose from.
        TypeText(f->Siege.EdCP, QStringLiteral("7400"));
        // The lookup runs when the postcode loses the focus. Moving to another edit is what fills
        // the town checked on the next line.
        Control<QLineEdit>(f, "EdBP")->setFocus();
        EXPECT_EQ(f->Siege.EdVille->text(), QStringLiteral("ANNECY"));
        TypeText(Control<QLineEdit>(f, "EdCliTel"), QStringLiteral("450112233"));
        TypeText(Control<QLineEdit>(f, "EdCliPRefTel"), QStringLiteral("+33"));
        f->BtnEnregistrer->click();
    });
    liste.ActCreer->trigger();
    // The one error is the offline check made as the card opens, since this test does not go
    // through modifier() and clears nothing. Any error during the save would add a second entry.
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{HorsLigne});
    EXPECT_EQ(lu("Select CLI_RAISOC From CLIENT Where CLI_CODE = 'CL002'"), QStringLiteral("Menuiserie Blanc"));
    EXPECT_EQ(lu("Select CLI_CP || ' ' || CLI_VILLE From CLI_ADR_SIEGE Where CLI_CODE = 'CL002'"), QStringLiteral("74000 ANNECY"));
    // Billing and delivery follow the head office.
    EXPECT_EQ(lu("Select CLI_VILLE_FACT From CLI_ADR_FACT Where CLI_CODE = 'CL002'"), QStringLiteral("ANNECY"));
    EXPECT_EQ(lu("Select CLI_ADR1 From CLI_ADR Where CLI_CODE = 'CL002'"), QStringLiteral("2 rue Neuve"));
    EXPECT_EQ(lu("Select CLI_TEL_FIXE From CLI_TEL Where CLI_CODE = 'CL002'"), QStringLiteral("450112233"));
    // The personal-services row was in insertion with the others, but the box was never ticked, so
    // no row may reach the base.
    EXPECT_EQ(valeur(QStringLiteral("Select Count(*) From CLI_SAP Where CLI_CODE = 'CL002'")).toInt(), 0);
    // After the save the list stands on the new customer, not on the one it showed before.
    EXPECT_EQ(liste.Module->TblClient.FieldByName(QStringLiteral("CLI_CODE")).AsString(), QStringLiteral("CL002"));
}

TEST_F(Fiche, CloseAlwaysAsksAndNoRevertsEveryDataset)
{
    // Two datasets are changed below, the customer and its head office, so that the answer No has
    // more than one of them to revert.
    auto f = modifier();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Fiche Client - Modification d'un client"));
    TypeText(f->EdRaisoc, QStringLiteral("Autre nom"));
    TypeText(f->Siege.EdVille, QStringLiteral("LYON"));
    // The focus leaves the town first, so its edit has handed over its text. The messages are
    // cleared after that, which keeps anything the lookup says out of the check on the close
    // question.
    f->BtnEnregistrer->setFocus();
    messages.clear();
    // The answer must be queued before the click, because the question is asked and answered
    // inside click(). False stands for No.
    messages.answer(false);
    f->BtnFermer->click();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Attention des modifications sont en cours sur la fiche client")});
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(lu("Select CLI_RAISOC From CLIENT Where CLI_CODE = 'CL001'"), QStringLiteral("L'Atelier du Bois"));
    // The row in memory must be back to its old name as well as the base, and in browse state, or
    // the list behind the card would go on showing the abandoned text.
    EXPECT_EQ(md->TblClient.FieldByName(QStringLiteral("CLI_RAISOC")).AsString(), QStringLiteral("L'Atelier du Bois"));
    EXPECT_EQ(md->TblClient.State(), dsBrowse);
    // No detail dataset may keep a cached change: a pending one could be written later with the
    // save of something else.
    for (TSQuery* ligne : {&md->TblCliAdrSiege, &md->TblCliAdr, &md->TblCliAdrFact, &md->TblCliTel, &md->TblcliSAP})
        EXPECT_FALSE(ligne->UpdatesPending()) << ligne->objectName().toStdString();
}

TEST_F(Fiche, CloseWithYesSavesOrStaysOpenOnARefusedField)
{
    auto f = modifier();
    TypeText(f->EdRaisoc, QString());
    f->EdRaisoc->clear();
    // The focus goes to another edit so that the emptied name has been left before the card is
    // closed.
    f->EdNumTvaIntra->setFocus();
    messages.answer(true);
    f->BtnFermer->click();
    // Yes means save, and the save is refused for the empty name. The card has to stay open, or
    // the user would lose the rest of the entry.
    EXPECT_TRUE(f->isVisible());
    // The refusal also brings up the page of the refused field, which could be hidden behind
    // another one.
    EXPECT_EQ(f->AdvPager->currentWidget()->objectName(), QStringLiteral("AdvGeneral"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);

    // The same card is used again after its refusal: correcting the field must be enough for the
    // next attempt to go through.
    TypeText(f->EdRaisoc, QStringLiteral("Nouveau nom"));
    TypeText(Control<QLineEdit>(f.get(), "EdAdresseLig1"), QStringLiteral("3 place du Marche"));
    messages.clear();
    // The first answer was used up by the earlier close, and this close asks again, so another Yes
    // is queued.
    messages.answer(true);
    f->BtnFermer->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(lu("Select CLI_RAISOC From CLIENT Where CLI_CODE = 'CL001'"), QStringLiteral("Nouveau nom"));
}

TEST_F(Fiche, CancelClosesAtOnceUnlessTheSettingAsks)
{
    auto f = modifier();
    f->BtnAnnuler->click();
    EXPECT_FALSE(f->isVisible());
    // With the setting at its default, the cancel button closes without a single message of any
    // kind.
    EXPECT_TRUE(messages.calls().empty());

    // The setting is changed between the two cards, and the second one is opened afterwards with
    // it on.
    ParamGeneraux->SetConfAnnulation(true);
    auto g = modifier();
    // The question is whether to cancel the entry, so No means going on with it and the card stays
    // visible.
    messages.answer(false);
    g->BtnAnnuler->click();
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Voulez-vous annuler votre saisie ?")});
}

TEST_F(Fiche, TheBalanceIsShownThroughItsPatternAndColour)
{
    struct Cas {
        // The statement run before the card opens; its effect adds to those of the rows above it.
        const char* requete;
        const char* texte;
        QColor couleur;
    };
    // The colour of a balance that is zero or positive; only a negative one turns red.
    const QColor vert(0xCC, 0xDB, 0x46);
    // The balance is receipts less invoices, and the rows build on each other. A receipt of 1234.5
    // gives 1 234,50; an invoice of 1234.5 brings it to 0,00, still green; a further invoice of
    // 1000 gives -1 000,00 in red. Changing the order changes the expected values.
    const Cas cas[] = {
        {"INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, RC_CLI_CODE, RC_MONTANT) VALUES (1, 1, 1, 'CL001', 1234.5)", "1 234,50 €", vert},
        {"INSERT INTO FACTDEV (DF_NUM, DF_TYPE, CLI_CODE, DF_MONTANT_TTC) VALUES ('FA1', 'FA', 'CL001', 1234.5)", "0,00 €", vert},
        {"INSERT INTO FACTDEV (DF_NUM, DF_TYPE, CLI_CODE, DF_MONTANT_TTC) VALUES ('FA2', 'FA', 'CL001', 1000)", "-1 000,00 €", QColor(Qt::red)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        sql(QString::fromUtf8(c.requete));
        // A new card is opened for each row, after the insert, so that the balance shown takes the
        // new amount into account.
        auto f = modifier();
        EXPECT_EQ(f->LblSolde->text(), QString::fromUtf8(c.texte));
        EXPECT_EQ(f->LblSolde->palette().color(QPalette::WindowText), c.couleur);
        // Closes the card and gives up its edit before the next round opens the customer again.
        f->BtnAnnuler->click();
    }
}

TEST_F(Fiche, TheMapNodeOnlySaysItIsUnavailableAndTheOfflineCheckSpeaksOnce)
{
    // The card is opened by hand here, because modifier() clears the very message this test wants
    // to see.
    md->TblClient.Open();
    md->TblClient.Edit();
    TFrmAjoutModClient_2 f;
    f.show();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{HorsLigne});
    // From here on the offline error would show up again if the check were made a second time.
    messages.clear();
    // An ordinary page is chosen first, to have a known place to come back to when the map node
    // refuses.
    f.TreeView->setCurrentItem(f.TreeView->topLevelItem(3));
    f.TreeView->setCurrentItem(f.TreeView->topLevelItem(9));
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{CarteIndisponible});
    EXPECT_EQ(f.AdvPager->currentWidget()->objectName(), QStringLiteral("AdvComplements"));
    // The selection in the tree returns to the previous node together with the page; otherwise the
    // tree would point at the map while another page is shown.
    EXPECT_EQ(f.TreeView->currentItem(), f.TreeView->topLevelItem(3));
}

TEST_F(Fiche, PostcodesAndTownsAreCompletedFromThePostcodeList)
{
    auto f = modifier();
    auto& siege = f->Siege;
    // One row is one text typed in the head office address, with the state expected once the focus
    // has left.
    struct Cas {
        const char* saisie;
        bool ville; // typed in the town, else in the postcode
        bool force;
        const char* cp;
        const char* commune;
        int listeVilles, listeCP; // rows offered, -1 when the list stays hidden
        int questions;
    };
    // Each row starts from 75001 PARIS. 7416 fits nine entries, so the list opens and the town
    // stays PARIS until a choice is made. 99999 fits none: it asks, and Yes empties the town.
    // 740001 is too long to be looked up, and the forced 99999 is taken as typed. ANNECY has five
    // postcodes, so 75001 stays while they are offered.
    const Cas cas[] = {
        {"7400", false, false, "74000", "ANNECY", -1, -1, 0},
        {"7416", false, false, "7416", "PARIS", 9, -1, 0},
        {"99999", false, false, "99999", "", -1, -1, 1},
        {"740001", false, false, "740001", "PARIS", -1, -1, 0},
        {"99999", false, true, "99999", "PARIS", -1, -1, 0},
        {"CHAMONIX", true, false, "74400", "CHAMONIX", -1, -1, 0},
        {"ANNECY", true, false, "75001", "ANNECY", -1, 5, 0},
        {"NULLEPART", true, false, "75001", "NULLEPART", -1, -1, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.saisie);
        // Leaving a list the last case opened takes its first row; then a clean address.
        f->EdRaisoc->setFocus();
        // The fields are set through the dataset and not typed, so the starting address itself
        // sets off no lookup.
        md->TblCliAdrSiege.FieldByName(QStringLiteral("CLI_CP")).SetAsString(QStringLiteral("75001"));
        md->TblCliAdrSiege.FieldByName(QStringLiteral("CLI_VILLE")).SetAsString(QStringLiteral("PARIS"));
        // The box keeps its state from one row to the next. It is clicked only when it differs
        // from what the row wants, since a click toggles it.
        if (siege.Forcer->isChecked() != c.force)
            siege.Forcer->click();
        // The same card serves all the rows, so a list left open by one of them is hidden and the
        // edits are shown again; otherwise the visibility checks below would read the state of an
        // earlier case.
        siege.ListeCP->hide();
        siege.ListeVille->hide();
        siege.EdCP->show();
        siege.EdVille->show();
        messages.clear();
        // Yes is queued for every row, but only the two without a match ask; the number of
        // questions is checked below.
        messages.answer(true);
        QLineEdit* edit = c.ville ? siege.EdVille : siege.EdCP;
        TypeText(edit, QString::fromLatin1(c.saisie));
        // Leaving the edit runs the lookup. The name is a neutral target, as it belongs to no
        // address.
        f->EdRaisoc->setFocus();
        EXPECT_EQ(md->TblCliAdrSiege.FieldByName(QStringLiteral("CLI_CP")).AsString(), QString::fromLatin1(c.cp));
        EXPECT_EQ(md->TblCliAdrSiege.FieldByName(QStringLiteral("CLI_VILLE")).AsString(), QString::fromLatin1(c.commune));
        // A hidden list counts as -1, which keeps a list that is not offered apart from one that
        // is offered empty.
        EXPECT_EQ(siege.ListeVille->isVisible() ? siege.ListeVille->count() : -1, c.listeVilles);
        EXPECT_EQ(siege.ListeCP->isVisible() ? siege.ListeCP->count() : -1, c.listeCP);
        EXPECT_EQ(int(messages.textsOf(Kind::InfoAsk).size()), c.questions);
    }
    // The messages are cleared at each row, so only the question of the last one is left: a town
    // without a postcode is told differently from a postcode without a town.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Aucun code postal trouvé pour cette commune")});
}

TEST_F(Fiche, ChoosingATownInTheListFillsThePostcodeAndAResolvedAddressLooksUpNoMore)
{
    auto f = modifier();
    auto& siege = f->Siege;
    // 7416 is kept short on purpose: it fits several towns, so the list opens instead of a direct
    // completion.
    TypeText(siege.EdCP, QStringLiteral("7416"));
    f->EdRaisoc->setFocus();
    ASSERT_TRUE(siege.ListeVille->isVisible());
    const int saint = siege.ListeVille->findText(QStringLiteral("74160 - SAINT-JULIEN-EN-GENEVOIS"));
    // Without this stop, an index of -1 would be passed on as a choice and the later failures
    // would hide the cause.
    ASSERT_GE(saint, 0);
    siege.ListeVille->setFocus();
    siege.ListeVille->setCurrentIndex(saint);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user.
    // It is emitted by hand, or the card would not learn of the choice.
    Q_EMIT siege.ListeVille->activated(saint);
    f->EdRaisoc->setFocus();
    EXPECT_FALSE(siege.ListeVille->isVisible());
    // The chosen line "74160 - SAINT-JULIEN-EN-GENEVOIS" is split over the two fields, and the
    // short 7416 is replaced by the full postcode.
    EXPECT_EQ(md->TblCliAdrSiege.FieldByName(QStringLiteral("CLI_CP")).AsString(), QStringLiteral("74160"));
    EXPECT_EQ(md->TblCliAdrSiege.FieldByName(QStringLiteral("CLI_VILLE")).AsString(), QStringLiteral("SAINT-JULIEN-EN-GENEVOIS"));
    // The address is now marked as settled. Without this mark, going through the postcode again
    // would look it up afresh although nothing was typed.
    EXPECT_TRUE(siege.Resolu);
    // Leaving without typing asks nothing more; typing again looks up again.
    siege.EdCP->setFocus();
    f->EdRaisoc->setFocus();
    EXPECT_EQ(md->TblCliAdrSiege.FieldByName(QStringLiteral("CLI_VILLE")).AsString(), QStringLiteral("SAINT-JULIEN-EN-GENEVOIS"));
    // Typing makes the address open again: 7400 must replace the town chosen from the list.
    TypeText(siege.EdCP, QStringLiteral("7400"));
    f->EdRaisoc->setFocus();
    EXPECT_EQ(md->TblCliAdrSiege.FieldByName(QStringLiteral("CLI_VILLE")).AsString(), QStringLiteral("ANNECY"));
}

TEST_F(Fiche, AnyTextTypedInAPostcodeOrTownOfTheCardIsLookedUpWithoutAnError)
{
    // Billing and delivery at addresses of their own, and a personal-services customer: every
    // completion of the card is open to typing.
    sql(QStringLiteral("UPDATE CLIENT SET CLI_ADR_F = 1, CLI_ADR_FACT = 1 WHERE CLI_CODE = 'CL001'"));
    // An active row without an identifier keeps the personal-services fields open to typing, as
    // the check on isEnabled() below requires.
    sql(QStringLiteral("INSERT INTO CLI_SAP (CLI_CODE, ACTIF, CIVILITE) VALUES ('CL001', 'T', 1)"));
    auto f = modifier();
    const QString aucuneCommune = QStringLiteral("Aucune commune trouvée pour ce code postal");
    const QString aucunCP = QStringLiteral("Aucun code postal trouvé pour cette commune");
    // A text cut to what its edit takes is in no postcode; a postcode of more than 5 characters is
    // not looked up.
    const struct {
        // The tree node whose page holds the edit; the page must be shown before its edit can take
        // the focus.
        int page;
        QLineEdit* edit;
        QString question;
    } saisies[] = {
        {0, f->Siege.EdCP, {}},
        {0, f->Siege.EdVille, aucunCP},
        {1, f->Facturation.EdCP, {}},
        {1, f->Facturation.EdVille, aucunCP},
        {2, f->Livraison.EdCP, {}},
        {2, f->Livraison.EdVille, aucunCP},
        {5, f->AdresseSAP.EdCP, aucuneCommune},
        {5, f->AdresseSAP.EdVille, aucunCP},
    };
    for (const auto& s : saisies) {
        SCOPED_TRACE(s.edit->objectName().toStdString());
        f->TreeView->setCurrentItem(f->TreeView->topLevelItem(s.page));
        // A disabled edit would take no text and the round would prove nothing, so the test stops
        // here.
        ASSERT_TRUE(s.edit->isEnabled());
        messages.clear();
        messages.answer(true);
        // 200 characters are far more than a postcode or a town needs. The point is that the text
        // reaching the query never makes the database complain about its length.
        TypeText(s.edit, QString(200, QLatin1Char('Y')));
        // Dropping the focus is enough to run the lookup, with no need for a neighbour on each of
        // the four pages.
        s.edit->clearFocus();
        // The text of the errors is added to the output, since the failed comparison alone would
        // only say that there were some.
        EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk), s.question.isEmpty() ? QStringList() : QStringList{s.question});
    }
}

TEST_F(Fiche, AFailureOfTheDatabaseInACommandOfTheCardIsToldInFrench)
{
    auto f = modifier();
    // The connection is cut, as a server does when it stops; the next lookup fails.
    fb::ConnectParams acces;
    acces.location = base().Location;
    // A second connection to the same base does the cutting, so it survives to carry out the
    // statement.
    auto autre = fb::Attachment::attach(acces);
    // Deleting a row of MON$ATTACHMENTS makes Firebird close that connection. The number is read
    // through the fixture's own connection, so that is the one which ends.
    autre->executeImmediate(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"),
        {{QStringLiteral("ID"), valeur(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"))}});
    TypeText(f->Siege.EdCP, QStringLiteral("7400"));
    // The lookup on leaving is the first statement to meet the dead connection, and its failure
    // has to come out as a message and not as an exception through the event loop.
    f->EdRaisoc->setFocus();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("La mise à jour a échoué")});
    // The card stays open after the failure, so what was typed is still on screen.
    EXPECT_TRUE(f->isVisible());
}

TEST_F(Fiche, TheDeliveryPageFollowsTheHeadOfficeOrHasItsOwnAddress)
{
    // The value 1 gives the delivery page an address of its own; 0 makes it follow the head
    // office.
    sql(QStringLiteral("UPDATE CLIENT SET CLI_ADR_F = 1 WHERE CLI_CODE = 'CL001'"));
    // The head office gets a street and a BP so that the copy can be told apart: the street is
    // expected on the delivery page, the BP is not.
    sql(QStringLiteral("UPDATE CLI_ADR_SIEGE SET CLI_ADR1 = '1 rue Haute', CLI_BP = 'BP 12' WHERE CLI_CODE = 'CL001'"));
    auto f = modifier();
    f->TreeView->setCurrentItem(f->TreeView->topLevelItem(2));
    // The button ids match the stored values, so the field and the group can be compared directly.
    EXPECT_EQ(f->RgAdresseFact->checkedId(), 1);
    EXPECT_TRUE(f->Livraison.EdCP->isEnabled());
    EXPECT_EQ(f->Livraison.EdVille->text(), QStringLiteral("NANTES"));
    // Following the head office copies its address over the delivery one at once and locks the
    // edits, without waiting for a save.
    f->RgAdresseFact->button(0)->click();
    EXPECT_FALSE(f->Livraison.EdCP->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(f.get(), "EdCliAdrLiv1")->isEnabled());
    EXPECT_EQ(Control<QLineEdit>(f.get(), "EdCliAdrLiv1")->text(), QStringLiteral("1 rue Haute"));
    EXPECT_EQ(f->Livraison.EdVille->text(), QStringLiteral("PARIS"));
    // BP 12 stays with the head office: the delivery copy leaves this edit empty.
    EXPECT_TRUE(Control<QLineEdit>(f.get(), "EdBPLiv")->text().isEmpty());
    EXPECT_EQ(md->TblClient.FieldByName(QStringLiteral("CLI_ADR_F")).AsInteger(), 0);
    f->RgAdresseFact->button(1)->click();
    EXPECT_TRUE(f->Livraison.EdCP->isEnabled());
    // Going back to an own address only unlocks the edits. The copied PARIS stays as a starting
    // point, and the former NANTES does not come back.
    EXPECT_EQ(f->Livraison.EdVille->text(), QStringLiteral("PARIS"));
}

TEST_F(Fiche, AnUnknownHeadOfficeEmptiesItsAddressAndTheCopiesThatFollowIt)
{
    auto f = modifier();
    // CL001 has no addresses of its own for billing or delivery, so emptying the head office has
    // to empty these two as well.
    f->CbxAdrInconnue->click();
    EXPECT_EQ(md->TblCliAdrSiege.FieldByName(QStringLiteral("ADR_INCONNUE")).AsString(), QStringLiteral("T"));
    EXPECT_TRUE(md->TblCliAdrSiege.FieldByName(QStringLiteral("CLI_VILLE")).AsString().isEmpty());
    EXPECT_TRUE(md->TblCliAdr.FieldByName(QStringLiteral("CLI_VILLE")).AsString().isEmpty());
    EXPECT_TRUE(md->TblCliAdrFact.FieldByName(QStringLiteral("CLI_VILLE_FACT")).AsString().isEmpty());
    EXPECT_FALSE(f->Siege.EdCP->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(f.get(), "EdAdresseLig1")->isEnabled());
    // The save goes through without a street or a town: the unknown mark lifts the need for them.
    f->BtnEnregistrer->click();
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    // The mark itself is copied to both following rows, not only the emptied fields.
    EXPECT_EQ(lu("Select ADR_INCONNUE From CLI_ADR_FACT Where CLI_CODE = 'CL001'"), QStringLiteral("T"));
    EXPECT_EQ(lu("Select ADR_INCONNUE From CLI_ADR Where CLI_CODE = 'CL001'"), QStringLiteral("T"));
}

TEST_F(Fiche, TheCardWorksFromTheKeyboard)
{
    auto f = modifier();
    f->TreeView->setFocus();
    // The tree starts on its first node, so one step down reaches the billing page and two more
    // the node at index 3.
    QTest::keyClick(f->TreeView, Qt::Key_Down);
    EXPECT_EQ(f->AdvPager->currentWidget()->objectName(), QStringLiteral("AdvAdresseFact"));
    QTest::keyClick(f->TreeView, Qt::Key_Down);
    QTest::keyClick(f->TreeView, Qt::Key_Down);
    EXPECT_EQ(f->AdvPager->currentWidget()->objectName(), QStringLiteral("AdvComplements"));
    TypeText(Control<QLineEdit>(f.get(), "EdActivite"), QStringLiteral("Menuiserie"));
    // Keys are sent to whichever widget has the focus, as a keyboard would, so a wrong focus makes
    // the test fail. Tab leaves the edit and hands its text to the dataset.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(md->TblClient.FieldByName(QStringLiteral("CLI_ACTIVITE")).AsString(), QStringLiteral("Menuiserie"));
    // Escape acts as a cancel and asks nothing here. The activity checked just above was only in
    // memory, so the base must still hold none.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(lu("Select CLI_ACTIVITE From CLIENT Where CLI_CODE = 'CL001'").isEmpty());
}

// The payment-mode entry is a window of the payments folder: the card reaches it through the
// window registry, as the program fills it.
TEST_F(Fiche, ThePlusBesideThePaymentModeAddsAModeThatIsOfferedNotChosen)
{
    // The registry is filled before the button is clicked. The next test leaves this out and gets
    // a message instead of the window.
    const TRegistreRempli registre;
    auto f = modifier();
    const QString avant = f->EdModePaiement->currentText();
    // The handler names the window it expects and must be in place before the click, which returns
    // only when that window has closed.
    OnNextModal(QStringLiteral("FrmAjoutModPai"), [](QWidget* w) {
        TypeText(w, QStringLiteral("EdCode"), QStringLiteral("VIRT"), AfterTyping::Leave);
        TypeText(w, QStringLiteral("EdLibelle"), QStringLiteral("Virement à 30 jours"), AfterTyping::Leave);
        auto* paiement = Control<TSDBLookupComboBox>(w, QStringLiteral("EdPaiement"));
        // The mode is looked up by its stored value and not by its position, so the order of the
        // list does not matter. As elsewhere, activated() has to be emitted by hand.
        paiement->setCurrentIndex(paiement->findData(QStringLiteral("Virement")));
        Q_EMIT paiement->activated(paiement->currentIndex());
        ClickButton(w, QStringLiteral("BtnEnregistrer"));
    });
    ClickButton(f.get(), QStringLiteral("BtnAjoutModePai"));
    EXPECT_EQ(lu("Select LIBELLE From TYPE_PAIEMENT Where CODE = 'VIRT'"), QStringLiteral("Virement à 30 jours"));
    // The list is refreshed with the new code while the customer keeps the mode it had: adding a
    // mode must not change the card without the user knowing.
    EXPECT_GE(f->EdModePaiement->findData(QStringLiteral("VIRT")), 0);
    EXPECT_EQ(f->EdModePaiement->currentText(), avant);
    // The focus lands on the list, where the user can choose the new mode straight away.
    EXPECT_EQ(f->focusWidget(), f->EdModePaiement);
}

TEST_F(Fiche, WithTheRegistryEmptyThePlusTellsTheWindowIsNotAvailableAndAddsNothing)
{
    auto f = modifier();
    const QString avant = f->EdModePaiement->currentText();
    // The count is taken before the click, to show that the failed opening leaves the list as it
    // was.
    const int modes = f->EdModePaiement->count();
    ClickButton(f.get(), QStringLiteral("BtnAjoutModePai"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Cette fenêtre n'est pas disponible.")});
    EXPECT_EQ(f->EdModePaiement->count(), modes);
    EXPECT_EQ(f->EdModePaiement->currentText(), avant);
    EXPECT_TRUE(f->isVisible());
}

TEST_F(Fiche, ARegisteredCustomerShowsItsIdentifierAndNothingOfItsRowChanges)
{
    // The identifier makes this a registered customer. The other values are there to be found
    // unchanged after the save.
    sql(QStringLiteral(
        "INSERT INTO CLI_SAP (CLI_CODE, ID_CLIENT_URSSAF, ACTIF, CIVILITE, NOMNAISSANCE) VALUES ('CL001', 'U-123', 'T', 2, 'DURAND')"));
    auto f = modifier();
    f->TreeView->setCurrentItem(f->TreeView->topLevelItem(5));
    EXPECT_EQ(f->AdvPager->currentWidget()->objectName(), QStringLiteral("AdvCliSAP"));
    EXPECT_EQ(f->EdSAPIdClient->text(), QStringLiteral("U-123"));
    // With an identifier the whole page is for reading only: neither the box nor the identity
    // fields can be edited.
    EXPECT_FALSE(f->CbxSAPActif->isEnabled());
    for (const char* nom : {"EdSAPNomNiass", "EdSAPPrenoms", "EdSAPDateNaiss", "EdSAPPaysNaiss", "EdSAPCP", "EdSAPCommuneNaiss"})
        EXPECT_FALSE(Control<QWidget>(f.get(), nom)->isEnabled()) << nom;
    // The civility is a choice on the page, not the stored number: a stored 2 gives 0 here, a
    // stored 1 gives 1 in the next test, and a new row gives -1.
    EXPECT_EQ(f->CiviliteSAP(), 0);
    EXPECT_FALSE(md->ClientSAP);
    // Another part of the card is changed so that there is something to save while the registered
    // row stays put.
    TypeText(Control<QLineEdit>(f.get(), "EdAdresseLig1"), QStringLiteral("1 rue Basse"));
    f->BtnEnregistrer->click();
    EXPECT_FALSE(f->isVisible()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    // Name, civility and state are read back in one string; the 2 in the middle shows that the
    // civility on the page, 0, was not written over it.
    EXPECT_EQ(lu("Select NOMNAISSANCE || ' ' || CIVILITE || ' ' || ACTIF From CLI_SAP Where CLI_CODE = 'CL001'"), QStringLiteral("DURAND 2 T"));
}

TEST_F(Fiche, UntickingThePersonalServicesBoxTurnsTheFieldsOffAndRemovesTheRow)
{
    // Active but without an identifier: the row may still be edited, and removed.
    sql(QStringLiteral("INSERT INTO CLI_SAP (CLI_CODE, ACTIF, CIVILITE) VALUES ('CL001', 'T', 1)"));
    auto f = modifier();
    f->TreeView->setCurrentItem(f->TreeView->topLevelItem(5));
    EXPECT_TRUE(Control<QWidget>(f.get(), "EdSAPNomNiass")->isEnabled());
    EXPECT_EQ(f->CiviliteSAP(), 1);
    EXPECT_EQ(f->EdSAPIdClient->text(), QStringLiteral("Non inscrit"));
    // The box is ticked when the card opens, as ACTIF is T, so this click unticks it.
    f->CbxSAPActif->click();
    for (const char* nom : {"EdSAPNomNiass", "EdSAPMail", "EdSAPLettreVoie", "EdSAPCP", "EdLstSAPCommune", "EdSAPCommuneNaiss", "BtnSAPPaysNaiss"})
        EXPECT_FALSE(Control<QWidget>(f.get(), nom)->isEnabled()) << nom;
    TypeText(Control<QLineEdit>(f.get(), "EdAdresseLig1"), QStringLiteral("1 rue Basse"));
    f->BtnEnregistrer->click();
    EXPECT_FALSE(f->isVisible()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    // The row is deleted at the save and not kept as inactive, so the count falls from one to
    // zero.
    EXPECT_EQ(valeur(QStringLiteral("Select Count(*) From CLI_SAP Where CLI_CODE = 'CL001'")).toInt(), 0);
}

TEST_F(Fiche, TheBirthCountryDecidesWhetherACommuneIsAsked)
{
    // F in SAISIE_COMMUNE means that no commune is asked for a birth in this country; it drives
    // the disabled field further down.
    sql(QStringLiteral("INSERT INTO SAP_PAYS_INSEE (COG, LIB_COG, SAISIE_COMMUNE) VALUES ('99109', 'ALLEMAGNE', 'F')"));
    auto f = modifier();
    f->TreeView->setCurrentItem(f->TreeView->topLevelItem(5));
    // A new row: no civility, and the fields off until the box is ticked.
    EXPECT_EQ(f->CiviliteSAP(), -1);
    EXPECT_FALSE(f->EdSAPPaysNaiss->isEnabled());
    f->CbxSAPActif->click();
    EXPECT_TRUE(f->EdSAPCommuneNaiss->isEnabled());
    // Picks an entry through the selection window: the handler is set first, then the button opens
    // the window. The search must leave exactly one row, so that the validation takes that one and
    // not whichever came first.
    const auto choisir = [&](QPushButton* bouton, const char* recherche) {
        OnNextModal([recherche](QWidget* modal) {
            auto* choix = qobject_cast<TFrmSelNaissance*>(modal);
            ASSERT_NE(choix, nullptr);
            choix->EdRecherche->setText(QString::fromLatin1(recherche));
            ASSERT_EQ(choix->QrListe->RecordCount(), 1);
            choix->BtnValider->click();
        });
        bouton->click();
    };
    // The communes the new base comes with.
    choisir(f->BtnSAPCommuneNaiss, "valserh");
    // The choice fills three things: the commune code 033 and the department 01 in separate
    // fields, and the name on the page.
    EXPECT_EQ(md->TblcliSAP.FieldByName(QStringLiteral("CODECOMMUNENAISSANCE")).AsString(), QStringLiteral("033"));
    EXPECT_EQ(md->TblcliSAP.FieldByName(QStringLiteral("DEPARTEMENTNAISSANCE")).AsString(), QStringLiteral("01"));
    EXPECT_EQ(f->EdSAPCommuneNaiss->text(), QStringLiteral("Valserhône"));
    choisir(f->BtnSAPPaysNaiss, "allem");
    EXPECT_EQ(md->TblcliSAP.FieldByName(QStringLiteral("CODEPAYSNAISSANCE")).AsString(), QStringLiteral("99109"));
    // Choosing a country without communes locks the field and also empties it, or Valserhône would
    // stay attached to a birth in Germany.
    EXPECT_FALSE(f->EdSAPCommuneNaiss->isEnabled());
    EXPECT_TRUE(f->EdSAPCommuneNaiss->text().isEmpty());
    choisir(f->BtnSAPPaysNaiss, "franc");
    // Back to France, the commune can be entered again; the search finds names from a part in
    // lower case.
    EXPECT_TRUE(f->EdSAPCommuneNaiss->isEnabled());
    EXPECT_EQ(md->TblcliSAP.FieldByName(QStringLiteral("CODEPAYSNAISSANCE")).AsString(), QStringLiteral("99100"));

    // A cancelled picker changes nothing.
    OnNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    f->BtnSAPPaysNaiss->click();
    EXPECT_EQ(f->EdSAPPaysNaiss->text(), QStringLiteral("FRANCE"));
}

TEST(TailleFiche, ASmallScreenGivesAScrollingCardAsHighAsTheScreen)
{
    // 718 is the smallest height that still gives the fixed size of 994 by 572. From 717 down the
    // card is 17 wider and takes the height it was given, so the limit is tested on both sides.
    EXPECT_EQ(TailleFicheClient(718), QSize(994, 572));
    EXPECT_EQ(TailleFicheClient(717), QSize(1011, 717));
    EXPECT_EQ(TailleFicheClient(600), QSize(1011, 600));
}

TEST_F(Fiche, ThePlusBesideTheBirthCountryAddsAnInseeCountryThatThePageThenOffers)
{
    auto f = modifier();
    f->TreeView->setCurrentItem(f->TreeView->topLevelItem(5));
    f->CbxSAPActif->click();
    // Kept to show at the end that adding a country does not choose it.
    const QString avant = f->EdSAPPaysNaiss->text();
    const QString format = QStringLiteral("Le code INSEE d'un pays est composé de 5 chiffres commençant par 99, veuillez vérifier votre saisie");
    struct Cas {
        const char* code;
        const char* nom;
        QString refus; // empty: saved
    };
    // The refusals come one by one: no code, too short, not starting with 99, a letter inside, a
    // code already taken, a name already taken whatever its case, and a name of spaces only. Only
    // the last row is saved, and it must come last because it uses up 99109.
    const Cas cas[] = {
        {"", "ALLEMAGNE", QStringLiteral("Le champ \"<B>Code INSEE du pays</B>\" est obligatoire")},
        {"9910", "ALLEMAGNE", format},
        {"12345", "ALLEMAGNE", format},
        {"99A09", "ALLEMAGNE", format},
        {"99100", "ALLEMAGNE", QStringLiteral("Le code INSEE du pays saisi existe déjà, veuillez vérifier votre saisie")},
        {"99109", "france", QStringLiteral("Le pays saisi existe déjà, veuillez vérifier votre saisie")},
        {"99109", "  ", QStringLiteral("Le champ \"<B>Nom du pays</B>\" est obligatoire")},
        {"99109", "Allemagne", {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.code) + " " + c.nom);
        messages.clear();
        bool ouverte = false;
        OnNextModal(QStringLiteral("FrmAjoutPaysInsee"), [&](QWidget* w) {
            TypeText(w, QStringLiteral("EdCode"), QString::fromLatin1(c.code), AfterTyping::Leave);
            TypeText(w, QStringLiteral("EdLibelle"), QString::fromLatin1(c.nom), AfterTyping::Leave);
            ClickButton(w, QStringLiteral("BtnEnregistrer"));
            // A refusal leaves the window open and a save closes it, so its visibility after the
            // click tells which one happened.
            ouverte = w->isVisible();
            // A refused window must be closed here, or its modal loop would never end and the test
            // would hang.
            if (ouverte)
                ClickButton(w, QStringLiteral("BtnFermer"));
        });
        ClickButton(f.get(), QStringLiteral("BtnAjoutPaysNaiss"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.refus.isEmpty() ? QStringList{} : QStringList{c.refus});
        EXPECT_EQ(ouverte, !c.refus.isEmpty());
        // France is the only country at the start: the count stays at 1 through the refusals and
        // becomes 2 with the saved row.
        EXPECT_EQ(lu("Select Count(*) From SAP_PAYS_INSEE"), c.refus.isEmpty() ? QStringLiteral("2") : QStringLiteral("1"));
    }
    // Two columns read as one string: the name, put in capitals although typed as Allemagne, and
    // F, so the new country asks for no commune.
    EXPECT_EQ(lu("Select LIB_COG || SAISIE_COMMUNE From SAP_PAYS_INSEE Where COG = '99109'"), QStringLiteral("ALLEMAGNEF"));
    // The page's own list follows, after France.
    EXPECT_EQ(lu("Select List(CODE_INSEE || ' ' || LIBELLE || ' ' || ORDRE_AFFICHAGE, ', ') From (Select * From SAP_REF_PAYS_NAISS Order by "
                 "ORDRE_AFFICHAGE)"),
        QStringLiteral("99100 FRANCE 1, 99109 ALLEMAGNE 2"));
    // Offered, not chosen; once chosen, no commune is asked.
    EXPECT_EQ(f->EdSAPPaysNaiss->text(), avant);
    OnNextModal([](QWidget* modal) {
        auto* choix = qobject_cast<TFrmSelNaissance*>(modal);
        ASSERT_NE(choix, nullptr);
        choix->EdRecherche->setText(QStringLiteral("allem"));
        ASSERT_EQ(choix->QrListe->RecordCount(), 1);
        choix->BtnValider->click();
    });
    // The new country is found by the selection window of the same open card, without opening the
    // card again.
    f->BtnSAPPaysNaiss->click();
    EXPECT_EQ(md->TblcliSAP.FieldByName(QStringLiteral("CODEPAYSNAISSANCE")).AsString(), QStringLiteral("99109"));
    EXPECT_FALSE(f->EdSAPCommuneNaiss->isEnabled());
}

TEST_F(Fiche, ThePlusBesideTheStreetTypeAddsATypeThatTheListOffers)
{
    auto f = modifier();
    f->TreeView->setCurrentItem(f->TreeView->topLevelItem(5));
    f->CbxSAPActif->click();
    // The list is held from before the additions, so the checks at the end show that this same
    // control was refreshed.
    auto* types = Control<QComboBox>(f.get(), "EdSAPTypeVoie");
    struct Cas {
        const char* code;
        const char* libelle;
        QString refus;
    };
    // The code is put in capitals: av is stored as AV, so the second row is a duplicate even with
    // another label. The third has a new code but no label.
    const Cas cas[] = {
        {"av", "Avenue", {}},
        {"AV", "Avenue bis", QStringLiteral("Le type de voie saisi existe déjà, veuillez vérifier votre saisie")},
        {"BD", "", QStringLiteral("Le champ \"<B>Libellé du type de voie</B>\" est obligatoire")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.code);
        messages.clear();
        OnNextModal(QStringLiteral("FrmAjoutTypeVoie"), [&](QWidget* w) {
            TypeText(w, QStringLiteral("EdCode"), QString::fromLatin1(c.code), AfterTyping::Leave);
            TypeText(w, QStringLiteral("EdLibelle"), QString::fromUtf8(c.libelle), AfterTyping::Leave);
            ClickButton(w, QStringLiteral("BtnEnregistrer"));
            // Only a refused entry is still open at this point, and it has to be closed for the
            // click on the plus button to return.
            if (w->isVisible())
                ClickButton(w, QStringLiteral("BtnFermer"));
        });
        ClickButton(f.get(), QStringLiteral("BtnAjoutTypeVoie"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.refus.isEmpty() ? QStringList{} : QStringList{c.refus});
    }
    // One row in the table proves both that the first entry was saved and that the two refused
    // ones left nothing.
    EXPECT_EQ(lu("Select List(CODE || ' ' || LIBELLE) From SAP_REF_CODE_VOIES"), QStringLiteral("AV Avenue"));
    EXPECT_GE(types->findData(QStringLiteral("AV")), 0);
    // The new type is offered without being selected, as the list had no choice before.
    EXPECT_EQ(types->currentIndex(), -1);
}

TEST_F(Fiche, AnImpossibleBirthDateIsRefusedOnceAndNotWritten)
{
    sql(QStringLiteral("INSERT INTO CLI_SAP (CLI_CODE, ACTIF, CIVILITE) VALUES ('CL001', 'T', 1)"));
    auto f = modifier();
    f->TreeView->setCurrentItem(f->TreeView->topLevelItem(5));
    auto* date = Control<QLineEdit>(f.get(), "EdSAPDateNaiss");
    date->setFocus(Qt::OtherFocusReason);
    messages.clear();
    // The text is set as a whole, in the right form but for a day that does not exist: February
    // never has 31 days.
    date->setText(QStringLiteral("31/02/1980"));
    // The leaving is sent as an event by hand, with Tab as its reason, so the date is checked
    // once. sendEvent() delivers at once and does not take ownership, which lets the event live on
    // the stack.
    QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(date, &sortie);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("La date saisie est incorrecte, veuillez vérifier votre saisie")});
    // The wrong text stays in the edit to be corrected, while the field remains null: nothing
    // close to it, such as a day in March, may be stored instead.
    EXPECT_EQ(date->text(), QStringLiteral("31/02/1980"));
    EXPECT_TRUE(md->TblcliSAP.FieldByName(QStringLiteral("DATENAISSANCE")).IsNull());
}
