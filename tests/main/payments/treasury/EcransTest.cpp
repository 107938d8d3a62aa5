// The screens of the treasury accounts and bank names, and the two bank-account pickers, driven
// as the user does.
#include "TresorerieFixture.h"

#include "FAjoutModBanque.h"
#include "FAjoutModListeBanque.h"
#include "FBanque.h"
#include "FListeBanque.h"
#include "LectureListe.h"
#include "MBanque.h"
#include "MListeBanque.h"
#include "ModalDriver.h"
#include "SelBanque.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <memory>

namespace {

// Fixture shared by the screen tests: it owns the account list window, opens it on demand, and
// reads combo boxes and grid columns back as text. A test fills the tables, opens the list, queues
// with OnNextModal what to do in the coming dialog, then clicks the button that opens it. The
// click returns once the dialog has closed, so the assertions after it see the database and the
// grid as the dialog left them.
struct Ecrans : TresorerieFixture {
    std::unique_ptr<TFrmBanque> liste;

    void TearDown() override
    {
        // The window must go before the base teardown: left to the member's own destructor, it
        // would outlive everything TresorerieFixture::TearDown takes down.
        liste.reset();
        TresorerieFixture::TearDown();
    }
    void ouvrir()
    {
        liste = std::make_unique<TFrmBanque>();
        // The unique_ptr is the sole owner. If closing also deleted the window, liste would dangle
        // and be deleted a second time in TearDown.
        liste->setAttribute(Qt::WA_DeleteOnClose, false);
        liste->show();
    }
    QStringList colonneListe(int Colonne) { return TextesColonne(liste.get(), QStringLiteral("DbgBanque"), Colonne); }
    // Walks to the wanted item with one arrow key per step, as a user would, so from index 0 to
    // index 2 it sends Down twice. Texte needs only to be the beginning of the item, which lets
    // callers pass an account number without its label. The loop relies on each key moving the
    // current index. A failed ASSERT leaves this helper only, and the calling test goes on.
    static void choisir(QComboBox* Combo, const QString& Texte)
    {
        // findText gives -1 when no item matches, which the next line turns into a failure instead
        // of an endless walk towards an index that does not exist.
        const int index = Combo->findText(Texte, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << Texte.toStdString();
        while (Combo->currentIndex() != index)
            QTest::keyClick(Combo, Combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    }
    static QStringList elements(QComboBox* Combo)
    {
        QStringList textes;
        for (int i = 0; i < Combo->count(); ++i)
            textes << Combo->itemText(i);
        return textes;
    }
};

} // namespace

TEST_F(Ecrans, TheListShowsTheAccountsWithTheDefaultTickedAndItsButtonsByRows)
{
    ouvrir();
    EXPECT_EQ(liste->windowTitle(), QStringLiteral("Postes de trésorerie / banques"));
    EXPECT_FALSE(liste->BtnModifier->isEnabled());
    EXPECT_FALSE(liste->BtnSupprimer->isEnabled());
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{false, false, false, false}));
    // The empty window is destroyed first, so the accounts inserted next are read by a fresh one
    // when ouvrir runs again.
    liste.reset();
    compte(QStringLiteral("CAISSE"));
    compte(QStringLiteral("BANQUE1"), true);
    ouvrir();
    // CAISSE was inserted first, yet BANQUE1 comes first: the rows follow the code, not the order
    // of insertion.
    EXPECT_EQ(colonneListe(0), (QStringList{QStringLiteral("BANQUE1"), QStringLiteral("CAISSE")}));
    EXPECT_EQ(colonneListe(1), (QStringList{QStringLiteral("Compte BANQUE1"), QStringLiteral("Compte CAISSE")}));
    // The default account is compared through its text form, T for the ticked row and F for the
    // other.
    EXPECT_EQ(colonneListe(2), (QStringList{QStringLiteral("T"), QStringLiteral("F")}));
    EXPECT_TRUE(liste->BtnModifier->isEnabled());
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{false, false, true, true}));
}

TEST_F(Ecrans, AnAccountEnteredOnTheScreenIsWrittenWithItsCategoryAndTheLookedUpTown)
{
    // The bank name has to be in the table before the dialog opens, because the dialog offers it
    // in its combo box after a blank entry.
    sql(QStringLiteral("Insert Into LISTE_BANQUE (BANQUE) Values ('CIC')"));
    ouvrir();
    // The handler is queued before the click: the click does not return while the dialog is open,
    // so nothing placed after it could fill the fields.
    OnNextModal(QStringLiteral("FrmAjoutModBanque"), [](QWidget* w) {
        auto* f = static_cast<TFrmAjoutModBanque*>(w);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Banque"));
        EXPECT_TRUE(f->EdCode->isEnabled());
        EXPECT_EQ(elements(f->CbxBanque), (QStringList{QString(), QStringLiteral("CIC")}));
        TypeText(f->EdCode, QStringLiteral("CPT1"), AfterTyping::Enter);
        TypeText(f->EdLibelle, QStringLiteral("Compte pro"), AfterTyping::Enter);
        choisir(f->CbxBanque, QStringLiteral("CIC"));
        choisir(f->CbxCategorie, QStringLiteral("5140000000"));
        EXPECT_EQ(f->LblCategorie->text(), QStringLiteral("Chèques postaux"));
        // Several postcodes begin with 7416: the towns to choose from.
        TypeText(f->EdCP, QStringLiteral("7416"), AfterTyping::Leave);
        ASSERT_TRUE(f->CbxVille->isVisible());
        EXPECT_FALSE(f->EdVille->isVisible());
        choisir(f->CbxVille, QStringLiteral("74160 - SAINT-JULIEN-EN-GENEVOIS"));
        // activated is the signal Qt reserves for a choice made by the user, whereas
        // currentIndexChanged also follows changes made in code. It is sent with the index the
        // arrow keys reached.
        Q_EMIT f->CbxVille->activated(f->CbxVille->currentIndex());
        // The user leaves the list.
        QFocusEvent sortie(QEvent::FocusOut, Qt::TabFocusReason);
        // sendEvent delivers the event before it returns, so a local event object is enough and
        // the visibility of both town fields can be checked straight away.
        QApplication::sendEvent(f->CbxVille, &sortie);
        EXPECT_FALSE(f->CbxVille->isVisible());
        EXPECT_TRUE(f->EdVille->isVisible());
        TypeText(f->EdSoldeInitial, QStringLiteral("1234,5"), AfterTyping::Enter);
        ClickButton(w, QStringLiteral("BtnEnregistrer"));
    });
    QTest::mouseClick(liste->BtnCreer, Qt::LeftButton);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(colonne(QStringLiteral("CPT1"), "RBA_LIB").toString(), QStringLiteral("Compte pro"));
    EXPECT_EQ(colonne(QStringLiteral("CPT1"), "BANQUE").toString(), QStringLiteral("CIC"));
    EXPECT_EQ(colonne(QStringLiteral("CPT1"), "CODE_COMPTA").toString(), QStringLiteral("5140000000"));
    // No journal is entered in the dialog: CP follows from category 5140000000, just as 5311000000
    // gives CA in the test of the other screen.
    EXPECT_EQ(colonne(QStringLiteral("CPT1"), "JOURNAL").toString(), QStringLiteral("CP"));
    // Only 7416 was typed. The full postcode and the town both come from the chosen item, "74160 -
    // SAINT-JULIEN-EN-GENEVOIS", split into two columns.
    EXPECT_EQ(colonne(QStringLiteral("CPT1"), "RBA_CP").toString(), QStringLiteral("74160"));
    EXPECT_EQ(colonne(QStringLiteral("CPT1"), "RBA_VILLE").toString(), QStringLiteral("SAINT-JULIEN-EN-GENEVOIS"));
    // The amount typed with a decimal comma is stored as a number. Exact comparison works here
    // because 1234.5 has an exact binary form.
    EXPECT_EQ(colonne(QStringLiteral("CPT1"), "SOLDE_INITIAL").toDouble(), 1234.5);
    EXPECT_EQ(colonneListe(0), QStringList{QStringLiteral("CPT1")});
    EXPECT_TRUE(liste->BtnSupprimer->isEnabled());
}

TEST_F(Ecrans, AModifiedAccountKeepsItsCodeAndARefusalKeepsTheEntryOpen)
{
    compte(QStringLiteral("CPT1"));
    ouvrir();
    OnNextModal(QStringLiteral("FrmAjoutModBanque"), [this](QWidget* w) {
        auto* f = static_cast<TFrmAjoutModBanque*>(w);
        // The code is locked when an existing account is modified, so the focus starts on the
        // label instead.
        EXPECT_FALSE(f->EdCode->isEnabled());
        EXPECT_EQ(f->focusWidget(), f->EdLibelle);
        TypeText(f->EdPrefTel, QStringLiteral("+33"), AfterTyping::Enter);
        TypeText(f->EdTel, QStringLiteral("612345678"), AfterTyping::Enter);
        ClickButton(w, QStringLiteral("BtnEnregistrer"));
        // A refused save leaves the dialog open with the focus on the faulty field. With prefix
        // +33, 612345678 is refused because it begins with 6, while 123456789, entered next,
        // begins with 1 and passes.
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->focusWidget(), f->EdTel);
        EXPECT_EQ(messages.textsOf(Kind::Erreur),
            QStringList{QStringLiteral(
                "Un numéro de téléphone fixe français (+33) doit commencer par 1, 2, 3, 4, 5, 8 ou 9, veuillez vérifier votre saisie")});
        TypeText(f->EdTel, QStringLiteral("123456789"), AfterTyping::Enter);
        ClickButton(w, QStringLiteral("BtnEnregistrer"));
    });
    QTest::mouseClick(liste->BtnModifier, Qt::LeftButton);
    // Still one error after the second save, so the corrected number raised none.
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
    EXPECT_EQ(colonne(QStringLiteral("CPT1"), "RBA_TEL_FIXE").toString(), QStringLiteral("123456789"));
}

TEST_F(Ecrans, AnUnknownPostcodeIsConfirmedAndForcingLooksNothingUp)
{
    ouvrir();
    OnNextModal(QStringLiteral("FrmAjoutModBanque"), [this](QWidget* w) {
        auto* f = static_cast<TFrmAjoutModBanque*>(w);
        // The answer is set before typing, since the question comes up while the postcode field is
        // being left.
        messages.answer(true);
        // The quote inside the postcode must be searched for as plain text: the outcome is "no
        // town found", not a broken query.
        TypeText(f->EdCP, QStringLiteral("00'1"), AfterTyping::Leave);
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Aucune commune trouvée pour ce code postal")});
        EXPECT_EQ(f->focusWidget(), f->EdVille);
        ClickButton(w, QStringLiteral("CbxForcerCP"));
        TypeText(f->EdVille, QStringLiteral("SAINT"), AfterTyping::Leave);
        EXPECT_FALSE(f->CbxCP->isVisible());
        // The count stays at the one question asked before the box was ticked, so leaving the town
        // field started no new lookup.
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk).size(), 1);
        ClickButton(w, QStringLiteral("BtnFermer"));
    });
    QTest::mouseClick(liste->BtnCreer, Qt::LeftButton);
    EXPECT_EQ(valeur(QStringLiteral("Select Count(*) From BANQUE")).toInt(), 0);
}

TEST_F(Ecrans, DeletingAsksFirstWhenTheSettingsSaySo)
{
    compte(QStringLiteral("CPT1"), true);
    ParamGeneraux->SetOpeConfSupp(true);
    // The default account is recorded twice, by the flag on its row and by this company setting.
    // Deleting the account has to empty the setting too, or it would name an account that no
    // longer exists.
    Entreprise->SetBanqueDefaut(QStringLiteral("CPT1"));
    ouvrir();
    messages.answer(false);
    QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(colonneListe(0), QStringList{QStringLiteral("CPT1")});
    messages.answer(true);
    QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
    // The texts accumulate over both clicks: the first question was declined and kept the row, the
    // second was accepted and removed it.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
        (QStringList{QStringLiteral("Confirmez-vous la suppression de ce poste de trésorerie ?"),
            QStringLiteral("Confirmez-vous la suppression de ce poste de trésorerie ?")}));
    EXPECT_EQ(valeur(QStringLiteral("Select Count(*) From BANQUE")).toInt(), 0);
    EXPECT_EQ(Entreprise->WBanqueDefaut(), QString());
    EXPECT_FALSE(liste->BtnSupprimer->isEnabled());
}

TEST_F(Ecrans, TheBankNameAddedFromTheAccountEntryIsOfferedNotChosen)
{
    ouvrir();
    OnNextModal(QStringLiteral("FrmAjoutModBanque"), [](QWidget* w) {
        auto* f = static_cast<TFrmAjoutModBanque*>(w);
        // The second handler is queued from inside the first, just before the click that opens the
        // nested dialog.
        OnNextModal(QStringLiteral("FrmAjoutModListeBanque"), [](QWidget* n) {
            EXPECT_EQ(n->windowTitle(), QStringLiteral("Ajout d'une banque"));
            TypeText(n, QStringLiteral("EdCode"), QStringLiteral("crédit mutuel"), AfterTyping::Enter);
            ClickButton(n, QStringLiteral("BtnEnregistrer"));
        });
        ClickButton(w, QStringLiteral("BtnAjoutBanque"));
        // The name dialog leaves no data module behind once it has closed.
        EXPECT_EQ(MdListeBanque, nullptr);
        EXPECT_EQ(elements(f->CbxBanque), (QStringList{QString(), QStringLiteral("CRÉDIT MUTUEL")}));
        // Index 0 is the blank entry: the combo box was reloaded with the new name but the choice
        // is left to the user, with the focus placed there.
        EXPECT_EQ(f->CbxBanque->currentIndex(), 0);
        EXPECT_EQ(f->focusWidget(), f->CbxBanque);
        ClickButton(w, QStringLiteral("BtnFermer"));
    });
    QTest::mouseClick(liste->BtnCreer, Qt::LeftButton);
    // The name is kept although the account entry was closed without saving: one bank name, no
    // account.
    EXPECT_EQ(valeur(QStringLiteral("Select List(BANQUE) From LISTE_BANQUE")).toString(), QStringLiteral("CRÉDIT MUTUEL"));
    EXPECT_EQ(valeur(QStringLiteral("Select Count(*) From BANQUE")).toInt(), 0);
}

TEST_F(Ecrans, AnotherScreenAddsAnAccountWithADataModuleOfItsOwn)
{
    // A bare widget stands in for the calling screen and the account list is never opened, so the
    // dialog cannot borrow a data module from it.
    QWidget appelant;
    OnNextModal(QStringLiteral("FrmAjoutModBanque"), [](QWidget* w) {
        auto* f = static_cast<TFrmAjoutModBanque*>(w);
        EXPECT_TRUE(f->EdCode->isEnabled());
        TypeText(f->EdCode, QStringLiteral("CAISSE"), AfterTyping::Enter);
        TypeText(f->EdLibelle, QStringLiteral("Caisse"), AfterTyping::Enter);
        choisir(f->CbxCategorie, QStringLiteral("5311000000"));
        ClickButton(w, QStringLiteral("BtnEnregistrer"));
    });
    AjouterBanque(&appelant);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(MdBanque, nullptr);
    // findChildren searches the whole subtree, so together with the null MdBanque this shows that
    // the module made for the call is gone, not merely parked under the caller.
    EXPECT_TRUE(appelant.findChildren<TMdBanque*>().isEmpty());
    EXPECT_EQ(colonne(QStringLiteral("CAISSE"), "JOURNAL").toString(), QStringLiteral("CA"));
}

TEST_F(Ecrans, TheBankNamesListCreatesInUpperCaseAndKeepsANameInUse)
{
    sql(QStringLiteral("Insert Into LISTE_BANQUE (BANQUE) Values ('CIC')"));
    compte(QStringLiteral("CPT1"));
    auto noms = std::make_unique<TFrmListeBanque>();
    noms->setAttribute(Qt::WA_DeleteOnClose, false);
    noms->show();
    EXPECT_EQ(noms->windowTitle(), QStringLiteral("Liste des banques"));
    EXPECT_FALSE(noms->BtnModifier->isVisible());
    // Enters one name through the dialog. An accepted name closes the dialog by itself; a refused
    // one leaves it open, and it must then be closed by hand or the click on BtnCreer would never
    // return.
    const auto creer = [&](const QString& Nom) {
        OnNextModal(QStringLiteral("FrmAjoutModListeBanque"), [Nom](QWidget* n) {
            TypeText(n, QStringLiteral("EdCode"), Nom, AfterTyping::Enter);
            ClickButton(n, QStringLiteral("BtnEnregistrer"));
            if (n->isVisible())
                ClickButton(n, QStringLiteral("BtnFermer"));
        });
        QTest::mouseClick(noms->BtnCreer, Qt::LeftButton);
    };
    creer(QStringLiteral("la banque postale"));
    creer(QStringLiteral("cic"));
    creer(QStringLiteral("   "));
    // "cic" collides with CIC because names are put in upper case, and three spaces count as an
    // empty field. The first name, "la banque postale", raised nothing.
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        (QStringList{QStringLiteral("Cette banque saisie existe déjà, veuillez vérifier votre saisie"),
            QStringLiteral("Le champ \"<B>BANQUE</B>\" est obligatoire")}));
    EXPECT_EQ(
        TextesColonne(noms.get(), QStringLiteral("DbgListeBanque"), 0), (QStringList{QStringLiteral("CIC"), QStringLiteral("LA BANQUE POSTALE")}));
    // CIC is the bank of CPT1.
    messages.clear();
    // The row is chosen by moving the dataset's cursor, and the delete button acts on that current
    // row. In the sorted list First is CIC and Last is LA BANQUE POSTALE.
    noms->Module->TblListeBanque.First();
    QTest::mouseClick(noms->BtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(
        messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Cette banque est utilisé dans l'application, <B>suppression impossible</B>")});
    noms->Module->TblListeBanque.Last();
    QTest::mouseClick(noms->BtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(valeur(QStringLiteral("Select List(BANQUE) From LISTE_BANQUE")).toString(), QStringLiteral("CIC"));
}

TEST_F(Ecrans, ThePickersGiveTheCurrentRowOnlyWhenValidated)
{
    // Filled with x beforehand, so that texts emptied by the picker can be told from texts it
    // never touched.
    QStringList sept(7, QStringLiteral("x"));
    // The picker writes straight into the elements of sept, which is captured by reference, so
    // each call starts from what the previous one left.
    const auto selBanque = [&] { return SelBanque(sept[0], sept[1], sept[2], sept[3], sept[4], sept[5], sept[6]); };
    // On an empty list "Valider" gives empty texts.
    OnNextModal(QStringLiteral("FrmSelBanque"), [](QWidget* w) { PressKey(w, Qt::Key_Return); });
    EXPECT_TRUE(selBanque());
    EXPECT_EQ(sept, QStringList(7, QString()));
    // Each column gets a different value, so two output texts swapped by a picker would show up in
    // the comparison.
    sql(QStringLiteral("Insert Into BANQUE (RBA_NOM, BANQUE, RBA_BANQUE, RBA_GUICHET, RBA_COMPTE, RBA_CLERIB, RBA_DOMICI, RBA_IBAN, RBA_BIC) "
                       "Values ('A', 'LCL', '30002', '00550', '0000157845Z', '02', 'Paris', 'FR76300020055000001578450', 'CRLYFRPP')"));
    compte(QStringLiteral("B"));
    OnNextModal(QStringLiteral("FrmSelBanque"), [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Liste des comptes bancaires"));
        EXPECT_EQ(Control<QLabel>(w, QStringLiteral("LblTexte"))->text(),
            QStringLiteral("Sélection du compte bancaire sur lequel votre client devra effectuer le virement pour le paiement"));
        EXPECT_EQ(TextesColonne(w, QStringLiteral("DbgExercice"), 0), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        PressKey(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(selBanque());
    // After Escape the texts are as the first call left them, although the list now has rows: a
    // cancelled picker writes nothing.
    EXPECT_EQ(sept, QStringList(7, QString()));
    OnNextModal(QStringLiteral("FrmSelBanque"), [](QWidget* w) { ClickButton(w, QStringLiteral("BtnValider")); });
    EXPECT_TRUE(selBanque());
    EXPECT_EQ(sept,
        (QStringList{QStringLiteral("A"), QStringLiteral("LCL"), QStringLiteral("30002"), QStringLiteral("00550"), QStringLiteral("0000157845Z"),
            QStringLiteral("02"), QStringLiteral("Paris")}));
    QStringList quatre(4);
    OnNextModal(QStringLiteral("FrmSelBanqueIBAN"), [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Sélection de la banque"));
        ClickButton(w, QStringLiteral("BtnValider"));
    });
    EXPECT_TRUE(SelBanqueIBAN(quatre[0], quatre[1], quatre[2], quatre[3]));
    EXPECT_EQ(quatre,
        (QStringList{QStringLiteral("LCL"), QStringLiteral("30002"), QStringLiteral("FR76300020055000001578450"), QStringLiteral("CRLYFRPP")}));
}
