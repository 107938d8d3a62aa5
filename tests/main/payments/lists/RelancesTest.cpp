// The reminders on a real database: the level picker, and the list of the reminders sent for
// unpaid invoices with its two searches, its order, its navigation and the menu's entry.
#include "ParametersFixture.h"

#include "ColonnesGrille.h"
#include "FChoixRelance.h"
#include "FRelance.h"
#include "Grille.h"
#include "LectureListe.h"
#include "ModalDriver.h"
#include "NiveauxRelance.h"
#include "VerificationRecherche.h"

#include <QDateTime>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// The values serve twice: as column indexes in DbgListe and as indexes in the list that ligne()
// returns. They must keep the left to right order of the headers that VerifierColonnes expects,
// from Facture to N° relance.
enum Colonne { ColFacture, ColClient, ColRaisoc, ColMontant, ColRelance };

struct Relances : ParametersFixture {
    // Owned by the fixture, which is why ouvrir() takes the delete-on-close attribute off the
    // window.
    std::unique_ptr<TFrmRelance> liste;

    void TearDown() override
    {
        // The window goes first, so that it never outlives what the base fixture set up for it.
        liste.reset();
        ParametersFixture::TearDown();
    }
    // Writes a validated, uncancelled document of type FA. With the defaults it is unpaid, which
    // is what makes its reminders appear in the list; passing "T" as Reglee takes them out. The
    // customer's name holds an apostrophe on purpose, so that every listed row carries one.
    void facture(const QString& Num, const QString& Client, double Montant = 120.0, const QString& Reglee = QStringLiteral("F"))
    {
        inserer(QStringLiteral("FACTDEV"),
            {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("ID_EXERCICE"), 1},
                {QStringLiteral("DF_DATE"), QDateTime(QDate(2026, 1, 10), QTime())}, {QStringLiteral("CLI_CODE"), Client},
                {QStringLiteral("CLI_RAISOC"), QStringLiteral("Dupont d'Arc")}, {QStringLiteral("DF_MONTANT"), Montant},
                {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_REGLEE"), Reglee},
                {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}});
    }
    // Only the reminder row is written and the invoice is not looked up, so a test can also record
    // a reminder for an invoice that does not exist.
    void relance(const QString& Num, int Niveau, const QDate& Jour)
    {
        inserer(QStringLiteral("RELANCE"),
            {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("NUMERO_ENVOI"), Niveau},
                {QStringLiteral("DATE_RELANCE"), QDateTime(Jour, QTime(9, 30))}, {QStringLiteral("ENVOI_MAIL"), QStringLiteral("F")}});
    }
    // An unpaid invoice of that customer reminded once.
    void relancee(const QString& Num, const QString& Client, const QDate& Jour = QDate(2026, 2, 1))
    {
        facture(Num, Client);
        relance(Num, 1, Jour);
    }
    void ouvrir()
    {
        // The old window is destroyed before the new one is built. With the assignment alone,
        // make_unique would build the second window while the first still existed.
        liste.reset();
        liste = std::make_unique<TFrmRelance>();
        // The unique_ptr is the only owner: if closing the window also deleted it, the pointer
        // would dangle and reset() would delete it a second time.
        liste->setAttribute(Qt::WA_DeleteOnClose, false);
        liste->show();
    }
    QStringList colonne(int Colonne) { return TextesColonne(liste.get(), QStringLiteral("DbgListe"), Colonne); }
    QStringList ligne(int Ligne)
    {
        // value() gives an empty string for a row past the end, so a missing row comes back as
        // five empty cells and fails the comparison instead of stopping the test.
        QStringList cellules;
        for (int c = ColFacture; c <= ColRelance; ++c)
            cellules << colonne(c).value(Ligne);
        return cellules;
    }
};

// Each case opens the picker anew, optionally picks a level, then ends the window by a button or a
// key. The answer is checked on both the returned boolean and the level passed by reference.
TEST_F(Relances, ThePickerGivesTheIndexOfTheLevelOnlyWhenValidated)
{
    // The window ends by a click on its button or by a key.
    const struct {
        const char* Item; // none: the radio group as it opens
        const char* Bouton;
        // Read only when Bouton is null; the cases that click a button leave it at zero.
        Qt::Key Touche;
        bool Confirme;
        // The expected level after the call: the zero-based index of the chosen item, or the
        // starting 7 when the window is cancelled.
        int Niveau;
    } cas[] = {
        {nullptr, "BtnValider", {}, true, 0},
        {nullptr, nullptr, Qt::Key_Return, true, 0},
        {"RbRelance2", "BtnValider", {}, true, 1},
        {"RbRelance3", nullptr, Qt::Key_Enter, true, 2},
        {"RbRelance3", "BtnAnnuler", {}, false, 7},
        {"RbRelance2", nullptr, Qt::Key_Escape, false, 7},
        {nullptr, nullptr, Qt::Key_Escape, false, 7},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.Item ? c.Item : "aucun") + " " + (c.Bouton ? c.Bouton : std::to_string(c.Touche)));
        // 7 lies outside the indexes 0 to 2, so a level left untouched by a cancel can't be
        // mistaken for a chosen one.
        int niveau = 7;
        // The handler has to be in place before ChoixRelance is called, since that call returns
        // only once the window has ended. Capturing c by reference is enough because the handler
        // runs within the same turn of the loop.
        OnNextModal(QStringLiteral("FrmChoixRelance"), [&c](QWidget* f) {
            EXPECT_EQ(FrmChoixRelance, f);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Sélection de la relance"));
            QStringList items;
            QString coche;
            for (const auto* item : Control<QGroupBox>(f, QStringLiteral("RgChoixRelance"))->findChildren<QRadioButton*>()) {
                items << item->text();
                if (item->isChecked())
                    coche = item->text();
            }
            // The order is compared too, because the position of an item is the level returned.
            // The blank ending the last text is part of what is expected.
            EXPECT_EQ(
                items, (QStringList{QStringLiteral("Première relance"), QStringLiteral("Seconde relance"), QStringLiteral("Dernière relance ")}));
            // The first item is expected in each case, including the one after RbRelance3 was
            // validated, so a choice is not carried over to the next opening.
            EXPECT_EQ(coche, QStringLiteral("Première relance"));
            // The level is picked before the button or key, which ends the window.
            if (c.Item)
                ClickButton(f, QString::fromLatin1(c.Item));
            if (c.Bouton)
                ClickButton(f, QString::fromLatin1(c.Bouton));
            else
                PressKey(f, c.Touche);
        });
        EXPECT_EQ(ChoixRelance(niveau), c.Confirme);
        EXPECT_EQ(niveau, c.Niveau);
        EXPECT_EQ(FrmChoixRelance, nullptr);
    }
    EXPECT_TRUE(messages.calls().empty());
}

// The table is read with the same indexes that the picker returns: 0 for the first reminder, 2 for
// the last.
TEST_F(Relances, TheLevelsEndTheReminderMailSubjectInOrder)
{
    // EXPECT_STREQ compares the characters; EXPECT_EQ on C strings would compare their addresses.
    EXPECT_STREQ(NiveauxRelance[0].FinObjetMail, "PREMIERE RELANCE IMPAYE");
    EXPECT_STREQ(NiveauxRelance[1].FinObjetMail, "DEUXIEME RELANCE IMPAYE");
    EXPECT_STREQ(NiveauxRelance[2].FinObjetMail, "DERNIERE RELANCE IMPAYE");
}

TEST_F(Relances, AnInvoiceRemindedTwiceIsListedByDateOfReminderUntilItIsPaid)
{
    facture(QStringLiteral("FA-2026-00001"), QStringLiteral("CL00001"), 1234.5);
    facture(QStringLiteral("FA-2026-00002"), QStringLiteral("CL00002"), 0.0);
    // Paid from the start, so its reminder below must stay out of the list.
    facture(QStringLiteral("FA-2026-00003"), QStringLiteral("CL00003"), 80.0, QStringLiteral("T"));
    // Written out of order: the list orders them itself.
    relance(QStringLiteral("FA-2026-00001"), 2, QDate(2026, 3, 5));
    relance(QStringLiteral("FA-2026-00002"), 1, QDate(2026, 2, 15));
    relance(QStringLiteral("FA-2026-00001"), 1, QDate(2026, 2, 1));
    relance(QStringLiteral("FA-2026-00003"), 1, QDate(2026, 2, 1));
    // A reminder whose invoice is gone.
    relance(QStringLiteral("FA-2026-00009"), 1, QDate(2026, 2, 1));
    ouvrir();
    EXPECT_EQ(liste->windowTitle(), QStringLiteral("Liste relances envoyées pour impayés"));
    VerifierColonnes(*liste->DbgListe,
        {{QStringLiteral("Facture"), 145}, {QStringLiteral("Client"), 137}, {QStringLiteral("Raison Sociale"), 338}, {QStringLiteral("Montant"), 64},
            {QStringLiteral("N° relance"), 85}});
    // Five reminders are written and three are shown, by date: 1 February, 15 February, 5 March.
    // FA-2026-00003 is left out as paid and FA-2026-00009 as having no invoice. An invoice has one
    // row for each reminder, hence FA-2026-00001 twice.
    EXPECT_EQ(colonne(ColFacture), (QStringList{QStringLiteral("FA-2026-00001"), QStringLiteral("FA-2026-00002"), QStringLiteral("FA-2026-00001")}));
    EXPECT_EQ(colonne(ColRelance), (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(ligne(0),
        (QStringList{QStringLiteral("FA-2026-00001"), QStringLiteral("CL00001"), QStringLiteral("Dupont d'Arc"), QStringLiteral("1 234,50"),
            QStringLiteral("1")}));
    // A zero amount shows as a dash.
    EXPECT_EQ(ligne(1).value(ColMontant), QStringLiteral("-"));

    sql(QStringLiteral("Update FACTDEV Set DF_REGLEE = 'T' Where DF_NUM = 'FA-2026-00001'"));
    // The payment was written straight to the database, so the list has to be asked to read again.
    // Both rows of FA-2026-00001 then leave together, because the paid flag belongs to the invoice
    // and not to the reminder.
    liste->RechercherRelances();
    EXPECT_EQ(colonne(ColFacture), QStringList{QStringLiteral("FA-2026-00002")});
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Relances, TheSearchesFindTheTypedTextAsItStandsInAnyCase)
{
    // The dates follow each other by one day, so the order of the list is the order of writing and
    // the expected results below can be written in that order.
    relancee(QStringLiteral("FA-1"), QStringLiteral("CL100"), QDate(2026, 2, 1));
    relancee(QStringLiteral("fa-2"), QStringLiteral("XCL20"), QDate(2026, 2, 2));
    relancee(QStringLiteral("FA'3"), QStringLiteral("CL200"), QDate(2026, 2, 3));
    relancee(QStringLiteral("XFA-4"), QStringLiteral("CL201"), QDate(2026, 2, 4));
    relancee(QStringLiteral("  FA-5"), QStringLiteral("CL300"), QDate(2026, 2, 5));
    ouvrir();
    const QStringList tous
        = {QStringLiteral("FA-1"), QStringLiteral("fa-2"), QStringLiteral("FA'3"), QStringLiteral("XFA-4"), QStringLiteral("  FA-5")};
    // The cases compare against this full list, so the test stops here if it is already wrong.
    ASSERT_EQ(colonne(ColFacture), tous);
    // The two boxes don't match alike. The invoice text must begin the number: "fa" finds FA-1 but
    // neither XFA-4 nor the number with two leading blanks. The customer text may stand anywhere
    // in the code: "cl2" finds XCL20. When both are filled a row must satisfy both, so "fa" with
    // "cl2" drops XFA-4 although its customer CL201 matches.
    const struct {
        const char* Facture;
        const char* Client;
        QStringList Trouvees;
    } cas[] = {
        {"fa", "", {QStringLiteral("FA-1"), QStringLiteral("fa-2"), QStringLiteral("FA'3")}},
        {"fa'", "", {QStringLiteral("FA'3")}},
        {"'", "", {}},
        {"xfa-", "", {QStringLiteral("XFA-4")}},
        // Blanks alone add nothing; with a text, they are looked for too.
        {"   ", "", tous},
        {"  fa", "", {QStringLiteral("  FA-5")}},
        {"", "cl2", {QStringLiteral("fa-2"), QStringLiteral("FA'3"), QStringLiteral("XFA-4")}},
        {"", "  ", tous},
        {"", "'", {}},
        {"fa", "cl2", {QStringLiteral("fa-2"), QStringLiteral("FA'3")}},
        {"", "", tous},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.Facture) + " / " + c.Client);
        // Both boxes are typed in each case, even with an empty text, so that nothing remains of
        // the case before. The list follows the typing, with no call to RechercherRelances here.
        TypeText(liste.get(), QStringLiteral("EdRechCP"), QString::fromUtf8(c.Facture));
        TypeText(liste.get(), QStringLiteral("EdRechVille"), QString::fromUtf8(c.Client));
        EXPECT_EQ(colonne(ColFacture), c.Trouvees);
    }
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Relances, BothSearchBoxesTakeAnyTextAsPlainCharacters)
{
    // In an SQL LIKE, % and _ are wildcards: taken as such, "50%" or "50_" would also find "500".
    // Each text is both invoice number and customer code, so the same three rows serve the two
    // boxes.
    for (const char* texte : {"50%", "50_", "500"})
        relancee(QString::fromLatin1(texte), QString::fromLatin1(texte));
    ouvrir();
    VerifierBoiteRecherche(liste.get(), "EdRechCP", "DbgListe", messages);
    VerifierBoiteRecherche(liste.get(), "EdRechVille", "DbgListe", messages);
}

TEST_F(Relances, TheNavigationButtonsFollowTheRowAndAreAllOffWithoutReminder)
{
    ouvrir();
    EXPECT_EQ(liste->DbgListe->model()->rowCount(), 0);
    // The states run from the first-row button to the last-row one: the first two go backwards and
    // the last two forwards. With no row all four are off.
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{false, false, false, false}));

    relancee(QStringLiteral("FA-1"), QStringLiteral("CL001"), QDate(2026, 2, 1));
    relancee(QStringLiteral("FA-2"), QStringLiteral("CL002"), QDate(2026, 2, 2));
    relancee(QStringLiteral("FA-3"), QStringLiteral("CL003"), QDate(2026, 2, 3));
    // The window already open was filled while the table was empty, so a new one is opened to show
    // the three rows.
    ouvrir();
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{false, false, true, true}));
    ClickButton(liste.get(), QStringLiteral("BtnSuiv"));
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{true, true, true, true}));
    // The button must move the dataset of the module and not only the highlight in the grid, so
    // the current record is read from TblRelance.
    EXPECT_EQ(liste->Module->TblRelance.FieldByName(QStringLiteral("DF_NUM")).AsString(), QStringLiteral("FA-2"));
    ClickButton(liste.get(), QStringLiteral("BtnLast"));
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{true, true, false, false}));
    // A click on the first row of the grid.
    TGrille* grille = liste->DbgListe;
    // visualRect gives coordinates within the viewport, so the click is sent to the viewport and
    // not to the grid itself.
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, grille->visualRect(grille->model()->index(0, ColClient)).center());
    EXPECT_EQ(liste->Module->TblRelance.FieldByName(QStringLiteral("DF_NUM")).AsString(), QStringLiteral("FA-1"));
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{false, false, true, true}));
    // A search that finds nothing turns them all off again.
    TypeText(liste.get(), QStringLiteral("EdRechVille"), QStringLiteral("ZZ"));
    // No customer code holds ZZ, so the list is emptied while the window stays open, and the
    // buttons must follow that change as well.
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{false, false, false, false}));
}

TEST_F(Relances, TheMenuEntryOpensTheListModallyAndEscapeFreesItWithItsModule)
{
    relancee(QStringLiteral("FA-1"), QStringLiteral("CL001"));
    // Set before OuvrirListeRelances, which returns only after the window has been closed from
    // within this handler.
    OnNextModal(QStringLiteral("FrmRelance"), [](QWidget* f) {
        EXPECT_EQ(FrmRelance, f);
        ASSERT_NE(MdRelance, nullptr);
        // The module is a child of the window, so Qt deletes it along with the window; that is
        // what the two null checks after the call rely on.
        EXPECT_EQ(MdRelance->parent(), f);
        EXPECT_EQ(TextesColonne(f, QStringLiteral("DbgListe"), ColFacture), QStringList{QStringLiteral("FA-1")});
        PressKey(f, Qt::Key_Escape);
    });
    OuvrirListeRelances();
    EXPECT_EQ(FrmRelance, nullptr);
    EXPECT_EQ(MdRelance, nullptr);

    // A second opening, ended by the button this time, shows that the first one left nothing
    // behind to prevent it.
    OnNextModal(QStringLiteral("FrmRelance"), [](QWidget* f) { ClickButton(f, QStringLiteral("BtnFermer")); });
    OuvrirListeRelances();
    EXPECT_EQ(FrmRelance, nullptr);
    EXPECT_EQ(MdRelance, nullptr);
    EXPECT_TRUE(messages.calls().empty());
}

} // namespace

// Calls the stored procedure directly and reads back the two tables it writes, then repeats the
// call to see that a failure leaves no half-written pair.
TEST_F(Relances, RecordingAReminderWritesItsRowAndItsTaskOrNeither)
{
    facture(QStringLiteral("FA-2024-00001"), QStringLiteral("CL00001"));
    const QString appel = QStringLiteral("EXECUTE PROCEDURE VALIDE_RELANCE('FA-2024-00001', 'F', 2, '0000042', 'relance facture', "
                                         "'relance facture N°FA-2024-00001 Client : ACME')");
    sql(appel);
    // The level and the mail flag are joined into one value: 2 and F give "2F". In SQL a null in
    // either would make the whole result null, so this also shows that both were filled.
    EXPECT_EQ(valeur(QStringLiteral("SELECT NUMERO_ENVOI || ENVOI_MAIL FROM RELANCE WHERE DF_NUM = 'FA-2024-00001' AND DATE_RELANCE IS NOT NULL"))
                  .toString(),
        QStringLiteral("2F"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT SUJET || ' / ' || LIB_NOTE || ' / ' || TERMINEE FROM NOTES WHERE ID = '0000042'")).toString(),
        QStringLiteral("relance facture / relance facture N°FA-2024-00001 Client : ACME / F"));
    ouvrir();
    EXPECT_EQ(colonne(ColRelance), QStringList{QStringLiteral("2")});

    // A task number already taken refuses the note, and the reminder with it.
    EXPECT_ANY_THROW(sql(appel));
    // Still the single row of the first call. A count of 2 would mean that the second reminder had
    // been kept without its note.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM RELANCE")).toInt(), 1);
}
