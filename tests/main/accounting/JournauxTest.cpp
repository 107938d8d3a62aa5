// The journals list and its entry window on a real database.
#include "ComptabiliteFixture.h"

#include "ColonnesGrille.h"
#include "FAjoutModJournal.h"
#include "FJournal.h"
#include "LectureListe.h"
#include "MJournal.h"
#include "ModalDriver.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// The journals the tests expect at the start, in the order of the list: code descending, where
// digits sort below letters and so "70" and "60" come last. Tests compare whole columns with it
// and take row numbers from it, so its order matters as much as its content.
const QStringList Livres = {QStringLiteral("RP"), QStringLiteral("OD"), QStringLiteral("CP"), QStringLiteral("CA"), QStringLiteral("BQ"),
    QStringLiteral("AN"), QStringLiteral("70"), QStringLiteral("60")};

// Opens the journals list on the fixture's database and checks it against both the grid and the
// JOURNAUX table. The buttons act on the current record of the window's TblJournal, so a test
// first moves that cursor, with aller() or a click, then presses a button. Dialog handlers are
// registered before the press, which does not return until the dialog closes.
struct Journaux : ComptabiliteFixture {
    // Sole owner of the window, which ouvrir() creates and TearDown releases.
    std::unique_ptr<TFrmJournal> liste;

    // The window goes first, since its module still has a table open on the database that the base
    // fixture looks after.
    void TearDown() override
    {
        liste.reset();
        ComptabiliteFixture::TearDown();
    }
    void ouvrir()
    {
        liste = std::make_unique<TFrmJournal>();
        // With this attribute set, closing the window would make Qt delete it, and the unique_ptr
        // would then delete it a second time.
        liste->setAttribute(Qt::WA_DeleteOnClose, false);
        liste->show();
    }
    QStringList codes() { return TextesColonne(liste.get(), QStringLiteral("DbgJournal"), 0); }
    // Moves the cursor that the window's buttons work on. A failed ASSERT leaves this helper only,
    // and the test goes on.
    void aller(const char* Code) { ASSERT_TRUE(liste->Module->TblJournal.Locate(QStringLiteral("JOURNAL"), QString::fromLatin1(Code))); }
    QVariant colonne(const char* Code, const char* Colonne)
    {
        // The column name is spliced in because it cannot be bound; the code is bound. A journal
        // that does not exist gives a null value, which the deletion and cancelling tests rely on.
        return valeur(QStringLiteral("SELECT %1 FROM JOURNAUX WHERE JOURNAL = :J").arg(QString::fromLatin1(Colonne)),
            {{QStringLiteral("J"), QString::fromLatin1(Code)}});
    }
    static void choisir(QComboBox* Combo, const QString& Code)
    {
        // With the keys, as the user does: each one chooses the item it reaches.
        const int index = Combo->findData(Code);
        // findData looks for the account number kept with the item, not for its text, and returns
        // -1 when it is absent. Going on with -1 could keep the loop below running for ever.
        ASSERT_GE(index, 0) << Code.toStdString();
        // Steps towards the target from either side: from item 0 to item 2 this is two presses of
        // Down. The index is read again after each key.
        while (Combo->currentIndex() != index)
            QTest::keyClick(Combo, Combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    }
};

} // namespace

TEST_F(Journaux, ListsTheJournalsByCodeDescendingWithTheirLabelAndType)
{
    ouvrir();
    EXPECT_EQ(liste->windowTitle(), QStringLiteral("Journaux"));
    EXPECT_EQ(codes(), Livres);
    // Row 4, counted from 0, is BQ in the expected order. value() gives an empty string when the
    // list is too short, so the check fails without stopping the program.
    EXPECT_EQ(TextesColonne(liste.get(), QStringLiteral("DbgJournal"), 1).value(4), QStringLiteral("Banque"));
    // One label for each row, in the same order as the codes, from RP down to 60.
    EXPECT_EQ(TextesColonne(liste.get(), QStringLiteral("DbgJournal"), 2),
        (QStringList{QStringLiteral("Spécial"), QStringLiteral("Autres"), QStringLiteral("Report à nouveaux"), QStringLiteral("Report à nouveaux"),
            QStringLiteral("Report à nouveaux"), QStringLiteral("Report à nouveaux"), QStringLiteral("Ventes"), QStringLiteral("Dépenses")}));
    EXPECT_TRUE(liste->BtnModifier->isEnabled());
    EXPECT_TRUE(liste->BtnSupprimer->isEnabled());
    // The cursor starts on the first row: the two backward buttons are off and the two forward
    // ones on.
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{false, false, true, true}));
    EXPECT_EQ(ColonnesCoupees(*liste), QStringList());
}

TEST_F(Journaux, AClickMovesTheNavigationAndADoubleClickModifiesTheRow)
{
    ouvrir();
    auto* grille = Control<QTableView>(liste.get(), QStringLiteral("DbgJournal"));
    // visualRect gives viewport coordinates, which is why the clicks are sent to the viewport and
    // not to the view.
    const QPoint derniere = grille->visualRect(grille->model()->index(Livres.size() - 1, 0)).center();
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, derniere);
    EXPECT_EQ(liste->Module->TblJournal.FieldByName(QStringLiteral("JOURNAL")).AsString(), Livres.last());
    // The mirror of the opening state, now that the cursor is on the last row.
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{true, true, false, false}));

    QString code;
    // Starts at the value that would fail, so a dialog that never opened cannot pass the checks
    // below.
    bool creation = true;
    OnNextModal(QStringLiteral("FrmAjoutModJournal"), [&](QWidget* fenetre) {
        auto* d = static_cast<TFrmAjoutModJournal*>(fenetre);
        code = d->EdJournal->text();
        creation = d->EdJournal->isEnabled();
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    const QPoint banque = grille->visualRect(grille->model()->index(Livres.indexOf(QStringLiteral("BQ")), 0)).center();
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, banque);
    QTest::mouseDClick(grille->viewport(), Qt::LeftButton, {}, banque);
    EXPECT_EQ(code, QStringLiteral("BQ"));
    EXPECT_FALSE(creation);
    // BQ is neither the first nor the last row, so movement is possible in both directions.
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{true, true, true, true}));
}

// The treasury account depends on the chosen type, so the type is switched back and forth before
// the entry is filled in and saved.
TEST_F(Journaux, ACreatedJournalOffersTheTreasuryAccountOnlyForType3)
{
    ouvrir();
    OnNextModal([](QWidget* fenetre) {
        auto* d = static_cast<TFrmAjoutModJournal*>(fenetre);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Ajout/Modification d'un journal"));
        EXPECT_TRUE(d->EdJournal->isEnabled());
        EXPECT_EQ(d->focusWidget(), d->EdJournal);
        EXPECT_FALSE(d->CbxCompteTreso->isEnabled());
        QStringList tresorerie;
        for (int i = 0; i < d->CbxCompteTreso->count(); ++i)
            tresorerie << d->CbxCompteTreso->itemText(i);
        // The first item is blank and stands for no account; the others show the seven-digit
        // number and the label.
        EXPECT_EQ(tresorerie,
            (QStringList{QString(), QStringLiteral("5120000 - Banque"), QStringLiteral("5140000 - Chèques postaux"),
                QStringLiteral("5170000 - Autres organismes financiers"), QStringLiteral("5300000 - Caisse")}));
        // Type 3 enables the list, type 6 disables it, and the return to 3 shows that it follows
        // each change. It also leaves the list usable for the choice made below.
        ClickButton(fenetre, QStringLiteral("RgTypeJournal3"));
        EXPECT_TRUE(d->CbxCompteTreso->isEnabled());
        ClickButton(fenetre, QStringLiteral("RgTypeJournal6"));
        EXPECT_FALSE(d->CbxCompteTreso->isEnabled());
        ClickButton(fenetre, QStringLiteral("RgTypeJournal3"));
        TypeText(d->EdJournal, QStringLiteral("ZZ"), AfterTyping::Enter);
        TypeText(d->EdLibelle, QStringLiteral("Banque d'essai"), AfterTyping::Enter);
        choisir(d->CbxCompteTreso, QStringLiteral("5140000"));
        choisir(d->CbxCompteAttente, QStringLiteral("4710000"));
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
    });
    QTest::mouseClick(liste->BtnCreer, Qt::LeftButton);
    EXPECT_TRUE(messages.calls().empty());
    // The number stored is the one that ends the name of the radio button.
    EXPECT_EQ(colonne("ZZ", "TYPE_JOURNAL").toInt(), 3);
    EXPECT_EQ(colonne("ZZ", "LIBELLE_JOURNAL").toString(), QStringLiteral("Banque d'essai"));
    EXPECT_EQ(colonne("ZZ", "COMPTE_TRESO").toString(), QStringLiteral("5140000"));
    EXPECT_EQ(colonne("ZZ", "COMPTE_ATTENTE").toString(), QStringLiteral("4710000"));
    // ZZ sorts above RP in descending order, so the new journal lands on the first row, and the
    // cursor is expected on it too.
    EXPECT_EQ(codes().first(), QStringLiteral("ZZ"));
    EXPECT_EQ(liste->Module->TblJournal.FieldByName(QStringLiteral("JOURNAL")).AsString(), QStringLiteral("ZZ"));
}

// An existing journal opens with its code locked, so the focus goes to the label instead.
TEST_F(Journaux, AModifiedJournalKeepsItsCodeAndNeverTakesATreasuryAccount)
{
    ouvrir();
    aller("BQ");
    OnNextModal([](QWidget* fenetre) {
        auto* d = static_cast<TFrmAjoutModJournal*>(fenetre);
        EXPECT_FALSE(d->EdJournal->isEnabled());
        EXPECT_EQ(d->focusWidget(), d->EdLibelle);
        EXPECT_EQ(d->RgTypeJournal->checkedId(), 3);
        EXPECT_EQ(d->CbxCompteAttente->currentData().toString(), QStringLiteral("4710000"));
        EXPECT_FALSE(d->CbxCompteTreso->isEnabled());
        // Type 3 enables the treasury list in a creation; clicking it on an existing journal must
        // leave the list disabled.
        ClickButton(fenetre, QStringLiteral("RgTypeJournal3"));
        EXPECT_FALSE(d->CbxCompteTreso->isEnabled());
        ClickButton(fenetre, QStringLiteral("RgTypeJournal2"));
        TypeText(d->EdLibelle, QStringLiteral("Banque principale"), AfterTyping::Enter);
        choisir(d->CbxCompteAttente, QStringLiteral("5800000"));
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
    });
    QTest::mouseClick(liste->BtnModifier, Qt::LeftButton);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(colonne("BQ", "LIBELLE_JOURNAL").toString(), QStringLiteral("Banque principale"));
    EXPECT_EQ(colonne("BQ", "TYPE_JOURNAL").toInt(), 2);
    // Unchanged although the type went from 3 to 2: the save writes the label, the type and the
    // suspense account without clearing this one.
    EXPECT_EQ(colonne("BQ", "COMPTE_TRESO").toString(), QStringLiteral("5120000"));
    EXPECT_EQ(colonne("BQ", "COMPTE_ATTENTE").toString(), QStringLiteral("5800000"));
    EXPECT_EQ(codes(), Livres);
}

// The code BQ is accepted while typing and refused when the record is written. The dialog then
// stays open, so the handler has to close it.
TEST_F(Journaux, AnExistingCodeFailsAtWriteAndLeavesTheList)
{
    ouvrir();
    OnNextModal([](QWidget* fenetre) {
        auto* d = static_cast<TFrmAjoutModJournal*>(fenetre);
        TypeText(d->EdJournal, QStringLiteral("BQ"), AfterTyping::Enter);
        TypeText(d->EdLibelle, QStringLiteral("Doublon"), AfterTyping::Enter);
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
        EXPECT_TRUE(d->isVisible());
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    QTest::mouseClick(liste->BtnCreer, Qt::LeftButton);
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM JOURNAUX")).toInt(), 8);
    // Still the original label: the failed creation did not overwrite the journal that owns the
    // code.
    EXPECT_EQ(colonne("BQ", "LIBELLE_JOURNAL").toString(), QStringLiteral("Banque"));
    // Shown again, the list must hold the eight journals with no trace of the refused entry.
    liste->hide();
    liste->show();
    EXPECT_EQ(codes(), Livres);
}

// The same deletion is asked for twice, refused and then confirmed, so the answer is the only
// difference between the two.
TEST_F(Journaux, AnUnusedJournalIsDeletedAfterTheConfirmationTheSettingsAskFor)
{
    sql(QStringLiteral("INSERT INTO JOURNAUX (JOURNAL, TYPE_JOURNAL, LIBELLE_JOURNAL) VALUES ('ZZ', 6, 'Essai')"));
    ParamGeneraux->SetOpeConfSupp(true);
    // The answers are queued in the order of the questions: "no" for the first click, "yes" for
    // the second.
    messages.answer(false);
    messages.answer(true);
    ouvrir();
    aller("ZZ");
    QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(colonne("ZZ", "JOURNAL").toString(), QStringLiteral("ZZ"));
    QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList(2, QStringLiteral("Confirmez-vous la suppression de ce journal ?")));
    // A null value here means that the row is gone, as the code is the key being searched for.
    EXPECT_TRUE(colonne("ZZ", "JOURNAL").isNull());
    EXPECT_EQ(codes(), Livres);
}

// Covers the grounds for keeping a journal, each with its own message, then tries the same
// deletion in plain SQL.
TEST_F(Journaux, TheJournalsThePostingsNeedAndThoseStillUsedAreKept)
{
    // ZB is attached to the bank account PORT, and ZL is used by the two entry lines, of 10 on
    // each side.
    sql(QStringLiteral("INSERT INTO JOURNAUX (JOURNAL, TYPE_JOURNAL, LIBELLE_JOURNAL) VALUES ('ZB', 3, 'Banque du port')"));
    sql(QStringLiteral("INSERT INTO JOURNAUX (JOURNAL, TYPE_JOURNAL, LIBELLE_JOURNAL) VALUES ('ZL', 6, 'Lignes')"));
    sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('PORT', '5121000000', 'ZB')"));
    ligne(1, 1, QStringLiteral("ZL"), QDate(2025, 3, 1), QStringLiteral("4455100000"), 10, 0);
    ligne(1, 2, QStringLiteral("ZL"), QDate(2025, 3, 1), QStringLiteral("5121000000"), 0, 10);
    const QString programme = QStringLiteral("Le journal %1 reçoit les écritures du programme, <B>suppression impossible</B>");
    // The first six codes are refused because the program posts to them, ZB because of its bank
    // account, ZL and CA because they are in use. The messages name the code or the account, so a
    // refusal for the wrong reason fails.
    const struct {
        const char* code;
        QString message;
    } cas[] = {
        {"60", programme.arg(QStringLiteral("60"))},
        {"70", programme.arg(QStringLiteral("70"))},
        {"OD", programme.arg(QStringLiteral("OD"))},
        {"RP", programme.arg(QStringLiteral("RP"))},
        {"BQ", programme.arg(QStringLiteral("BQ"))},
        {"AN", programme.arg(QStringLiteral("AN"))},
        {"ZB", QStringLiteral("Le journal ZB est celui du compte de trésorerie PORT, <B>suppression impossible</B>")},
        {"ZL", QStringLiteral("Ce journal est utilisé dans l'application, <B>suppression impossible</B>")},
        {"CA", QStringLiteral("Ce journal est utilisé dans l'application, <B>suppression impossible</B>")},
    };
    ouvrir();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.code);
        messages.clear();
        aller(c.code);
        QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.message});
        EXPECT_EQ(colonne(c.code, "JOURNAL").toString(), QString::fromLatin1(c.code));
        // Nor does a deletion that does not go through the list.
        EXPECT_ANY_THROW(sql(QStringLiteral("DELETE FROM JOURNAUX WHERE JOURNAL = :J"), {{QStringLiteral("J"), QString::fromLatin1(c.code)}}));
        // Read a second time, since the row has to survive the direct DELETE as well as the
        // button.
        EXPECT_EQ(colonne(c.code, "JOURNAL").toString(), QString::fromLatin1(c.code));
    }
    // Both added journals sort above RP, so they lead the list; the others follow unchanged.
    EXPECT_EQ(codes(), QStringList({QStringLiteral("ZL"), QStringLiteral("ZB")}) + Livres);
}

// Shows why journal 60 is kept: after the refusal, an expense is posted and its lines must land
// there.
TEST_F(Journaux, AnExpenseStillPostsAfterItsJournalWasRefusedDeletion)
{
    ouvrir();
    aller("60");
    QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
    // The expense below names this account by RBA_NOM, and the account in turn points to journal
    // BQ.
    sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('BANQUE', '5121000000', 'BQ')"));
    sql(QStringLiteral("INSERT INTO ACHAT (ID_EXERCICE, ID, ORDER_ID, AC_REF, AC_FOU_CODE, AC_NATURE, AC_MONTANT, AC_PAIEMENT, AC_DATE, RBA_NOM, "
                       "LIEU_OPER) VALUES (1, 1, 1, 'F-1', 'FOU01', 'Fournitures', 120, 'CHQ', '2025-03-15', 'BANQUE', 'France')"));
    // The amounts agree with the expense: 100 before tax plus 20 of tax gives its 120.
    sql(QStringLiteral("INSERT INTO ACHAT_DETAIL (ID_EXERCICE, ID, ORDER_ID, COMPTE, MONTANT_HT, DF_TYPE_TVA, MONTANT_TVA, MONTANT_TTC, RECUP_TVA, "
                       "TAUX_RECUP_TVA) VALUES (1, 1, 1, '6064000000', 100, '03', 20, 120, 'T', 100)"));
    sql(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_ACHAT_SIMPLE(1, 1, 1)"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE ACHAT_ID = 1 AND JOURNAL = '60'")).toInt(), 3);
    // The posting also marks the expense itself, beyond writing its lines.
    EXPECT_EQ(valeur(QStringLiteral("SELECT BASCULE_COMPTA FROM ACHAT WHERE ID = 1")).toString(), QStringLiteral("T"));
}

// The setting that asks for a confirmation is switched off, yet the question is expected all the
// same. The first answer keeps the dialog open, the second lets it go.
TEST_F(Journaux, CancellingAnEntryIsAlwaysConfirmed)
{
    ParamGeneraux->SetConfAnnulation(false);
    messages.answer(false);
    messages.answer(true);
    ouvrir();
    OnNextModal([](QWidget* fenetre) {
        TypeText(fenetre, QStringLiteral("EdJournal"), QStringLiteral("ZZ"), AfterTyping::Enter);
        ClickButton(fenetre, QStringLiteral("BtnAnnuler"));
        EXPECT_TRUE(fenetre->isVisible());
        ClickButton(fenetre, QStringLiteral("BtnAnnuler"));
    });
    QTest::mouseClick(liste->BtnCreer, Qt::LeftButton);
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList(2, QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?")));
    // Back to browsing: the new record was dropped, not left pending for the next action on the
    // list.
    EXPECT_EQ(liste->Module->TblJournal.State(), dsBrowse);
    EXPECT_TRUE(colonne("ZZ", "JOURNAL").isNull());
    EXPECT_EQ(codes(), Livres);
}
