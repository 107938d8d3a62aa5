// The list of manual entries: what it lists at opening and after a search, its buttons, the view
// of an entry, and a reversal made from it, on a real database.
#include "ListeEcrituresFixture.h"

#include "FListeEcritures.h"
#include "FSelection.h"
#include "Grille.h"
#include "ListeEcritures.h"
#include "MEcriture.h"
#include "ModalDriver.h"
#include "Navigation.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Holds the list window under test. The helpers below dereference it, so a test calls ouvrir
// before any of them.
struct ListeEcritures : ListeEcrituresFixture {
    std::unique_ptr<TFrmListeEcritures> liste;

    void TearDown() override
    {
        // The window goes first, so that it does not outlive what the base fixture tears down.
        liste.reset();
        ListeEcrituresFixture::TearDown();
    }
    void ouvrir()
    {
        // Assigning over a live window would build the new one before destroying the old, so a
        // test that opens twice resets the pointer in between.
        liste = std::make_unique<TFrmListeEcritures>();
        liste->show();
    }
    // The rows read, as year/number.
    QStringList lignes() const
    {
        QStringList ids;
        const TSQuery& ecritures = liste->Md->TblEcritureJournal;
        for (int r = 0; r < ecritures.FetchedCount(); ++r)
            ecritures.WithRecord(r, [&] {
                // Year identifiers 1 and 2 give 2025 and 2026, which holds only for the fiscal
                // years set up by the fixture.
                ids << QStringLiteral("%1/%2")
                           .arg(2024 + ecritures.FieldByName(QStringLiteral("ID_EXERCICE")).AsInteger())
                           .arg(ecritures.FieldByName(QStringLiteral("ID")).AsInteger());
            });
        // Every reading of the list also checks that the grid shows as many rows as the query has
        // fetched.
        EXPECT_EQ(liste->DbgFD->model()->rowCount(), ids.size());
        return ids;
    }
    // Which of the buttons are enabled, in the order given.
    QList<bool> actifs(std::initializer_list<QWidget*> Boutons) const
    {
        QList<bool> etats;
        for (QWidget* bouton : Boutons)
            etats << bouton->isEnabled();
        return etats;
    }
    // The states come in the order first, previous, next, last.
    QList<bool> navigation() const
    {
        const TNavigation& n = *liste->Navigation;
        return actifs({n.BtnFirst, n.BtnPrec, n.BtnSuiv, n.BtnLast});
    }
    // Each button is paired with its label: the first two states belong to the reversal, the last
    // two to the view.
    QList<bool> actions() const { return actifs({liste->BtnControler, liste->LblControler, liste->BtnVisualiser, liste->LblVisualiser}); }
    void rechercher(const QString& Debut, const QString& Fin)
    {
        liste->EdDateDebut->setText(Debut);
        liste->EdDateFin->setText(Fin);
        ClickButton(liste.get(), QStringLiteral("BtnRechercher"));
    }
    // The reversal of the current row into the year item chosen, on that date.
    void contrepasser(int Item, const QString& Date)
    {
        // The handler is registered before the click because the dialog opens during that click.
        // It captures by copy, so it does not depend on the arguments of this call.
        OnNextModal(QStringLiteral("FrmSelContrePassation"), [=](QWidget* modal) {
            // Item 0 keeps the reversal in the year of the entry; any other value picks the
            // following year.
            ClickButton(modal, Item == 0 ? QStringLiteral("RbExerciceEcriture") : QStringLiteral("RbExerciceSuivant"));
            TypeText(modal, QStringLiteral("EdDateContrePass"), Date, AfterTyping::Leave);
            ClickButton(modal, QStringLiteral("BtnValider"));
        });
        ClickButton(liste.get(), QStringLiteral("BtnControler"));
    }
};

TEST_F(ListeEcritures, OpensOnTheEntriesOfEveryYearByDateThenNumberWithTheCurrentYearProposed)
{
    // Inserted out of order, so that the expected order cannot come from insertion. Entries 3 and
    // 5 share a date, which leaves the number to decide between them.
    ecriture(2, 1, QDate(2026, 2, 1));
    ecriture(1, 5, QDate(2025, 3, 1));
    ecriture(1, 3, QDate(2025, 3, 1));
    ecriture(1, 4, QDate(2025, 1, 10));

    ouvrir();

    EXPECT_EQ(liste->windowTitle(), QStringLiteral("Liste des écritures de journal"));
    EXPECT_EQ(lignes(), (QStringList{"2025/4", "2025/3", "2025/5", "2026/1"}));
    // The proposed dates cover 2025 only, yet 2026/1 is listed above: the period is not applied at
    // opening.
    EXPECT_EQ(liste->EdDateDebut->text(), QStringLiteral("01/01/2025"));
    EXPECT_EQ(liste->EdDateFin->text(), QStringLiteral("31/12/2025"));
    const QAbstractItemModel* modele = liste->DbgFD->model();
    QStringList titres;
    for (int c = 0; c < modele->columnCount(); ++c)
        titres << modele->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titres, (QStringList{"N°", "Date pièce", "Numéro de pièce", "Référence de la pièce"}));
    EXPECT_EQ(modele->index(0, 1).data().toString(), QStringLiteral("10/01/2025"));
    EXPECT_EQ(modele->index(0, 2).data().toString(), QStringLiteral("P4"));
}

TEST_F(ListeEcritures, SearchesAPeriodBothDaysIncluded)
{
    ecriture(1, 1, QDate(2025, 2, 28));
    ecriture(1, 2, QDate(2025, 3, 1));
    ecriture(1, 3, QDate(2025, 3, 2));
    // An entry whose date carries a time is still of its day.
    inserer(QStringLiteral("ECRITURE_JOURNAL"),
        {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 4}, {QStringLiteral("NUM_PIECE"), QStringLiteral("P4")},
            {QStringLiteral("REFERENCE"), QStringLiteral("R")}, {QStringLiteral("JOURNAL"), QStringLiteral("OD")},
            {QStringLiteral("DATE_PIECE"), QDateTime(QDate(2025, 3, 1), QTime(15, 30))}, {QStringLiteral("CONTREPASSEE"), QStringLiteral("F")}});
    ouvrir();
    // In the second case 2025/4 comes before 2025/3 because the date ranks ahead of the number.
    // The last case has a valid period without entries, which must empty the list.
    const struct {
        const char* debut;
        const char* fin;
        QStringList attendu;
    } cas[] = {
        {"01/03/2025", "01/03/2025", {"2025/2", "2025/4"}},
        {"01/03/2025", "02/03/2025", {"2025/2", "2025/4", "2025/3"}},
        {"01/01/2026", "31/12/2026", {}},
    };
    for (const auto& c : cas) {
        rechercher(QString::fromLatin1(c.debut), QString::fromLatin1(c.fin));
        EXPECT_EQ(lignes(), c.attendu) << c.debut << " " << c.fin;
    }
    // Checked after all the searches, so a period that finds nothing must not raise a message
    // either.
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(ListeEcritures, RefusesAnIncompletePeriodAndKeepsTheList)
{
    ecriture(1, 1, QDate(2025, 2, 28));
    ecriture(2, 1, QDate(2026, 2, 28));
    ouvrir();
    // A start date made of spaces counts as missing. When the dates are reversed, the focus is
    // expected on the start date.
    const struct {
        const char* debut;
        const char* fin;
        QString texte;
        const char* focus;
    } cas[] = {
        {"  ", "31/12/2025", QStringLiteral("La date de début de période est obligatoire, veuillez vérifier votre saisie"), "EdDateDebut"},
        {"01/01/2025", "", QStringLiteral("La date de fin de période est obligatoire, veuillez vérifier votre saisie"), "EdDateFin"},
        {"02/01/2025", "01/01/2025", QStringLiteral("La date de fin est antérieure à la date de début, veuillez vérifier votre saisie"),
            "EdDateDebut"},
    };
    for (const auto& c : cas) {
        // Cleared at each turn, so that the comparison below sees the message of this case alone.
        messages.clear();
        rechercher(QString::fromLatin1(c.debut), QString::fromLatin1(c.fin));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.texte});
        // Without a focused widget the name is empty, so the check fails instead of dereferencing
        // null.
        EXPECT_EQ(liste->focusWidget() ? liste->focusWidget()->objectName() : QString(), QLatin1String(c.focus));
        EXPECT_EQ(lignes(), (QStringList{"2025/1", "2026/1"}));
    }
}

TEST_F(ListeEcritures, SetsItsButtonsFromTheRows)
{
    ouvrir();
    EXPECT_EQ(navigation(), (QList<bool>{false, false, false, false}));
    EXPECT_EQ(actions(), (QList<bool>{false, false, false, false}));
    // The list is read at opening, so the entries are added with no window open and a second one
    // is then created.
    liste.reset();

    ecriture(1, 1, QDate(2025, 1, 5));
    ecriture(1, 2, QDate(2025, 1, 6));
    ecriture(1, 3, QDate(2025, 1, 7));
    // Marks the middle entry as reversed without creating a reversal, so moving through the rows
    // crosses both states.
    sql(QStringLiteral("UPDATE ECRITURE_JOURNAL SET CONTREPASSEE = 'T' WHERE ID = 2"));
    ouvrir();
    EXPECT_EQ(navigation(), (QList<bool>{false, false, true, true}));
    EXPECT_EQ(actions(), (QList<bool>{true, true, true, true}));
    ClickButton(liste.get(), QStringLiteral("BtnSuiv"));
    EXPECT_EQ(navigation(), (QList<bool>{true, true, true, true}));
    // A reversed entry is not reversed again; it is still seen.
    EXPECT_EQ(actions(), (QList<bool>{false, false, true, true}));
    ClickButton(liste.get(), QStringLiteral("BtnLast"));
    EXPECT_EQ(navigation(), (QList<bool>{true, true, false, false}));
    EXPECT_EQ(actions(), (QList<bool>{true, true, true, true}));
    ClickButton(liste.get(), QStringLiteral("BtnPrec"));
    EXPECT_EQ(liste->Md->TblEcritureJournal.FieldByName(QStringLiteral("ID")).AsInteger(), 2);
    ClickButton(liste.get(), QStringLiteral("BtnFirst"));
    EXPECT_EQ(navigation(), (QList<bool>{false, false, true, true}));
}

TEST_F(ListeEcritures, AReversalReadsTheListAgainOnThePeriodWhenBothDatesAreFilled)
{
    ecriture(1, 1, QDate(2025, 6, 1), EcritureAchat);
    ecriture(1, 2, QDate(2025, 7, 1), EcritureAchat);
    ouvrir();

    // The reversal is dated 2026 while the period still covers 2025, so the list read again leaves
    // it out. The current row is still 2025/1, now reversed, hence its disabled reversal button.
    contrepasser(1, QStringLiteral("15/01/2026"));

    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(lignes(), (QStringList{"2025/1", "2025/2"}));
    EXPECT_EQ(actions(), (QList<bool>{false, false, true, true}));
    // Two purchases of 100.00 less one reversal leave 100.00, or 10000 cents.
    EXPECT_EQ(solde(QStringLiteral("6063000000")), 10000);

    // With the end date empty the period no longer limits the list. It then holds the two
    // purchases, the second reversal dated 31/12/2025 and the first one, 2026/1, in last place.
    liste->EdDateFin->clear();
    ClickButton(liste.get(), QStringLiteral("BtnSuiv"));
    contrepasser(0, QStringLiteral("31/12/2025"));
    EXPECT_EQ(lignes().size(), 4);
    EXPECT_EQ(lignes().last(), QStringLiteral("2026/1"));
    EXPECT_EQ(solde(QStringLiteral("6063000000")), 0);
}

TEST_F(ListeEcritures, AReversalTheDatabaseRefusesIsShownAndTheListStaysAsItWas)
{
    ecriture(1, 1, QDate(2025, 6, 1), EcritureAchat);
    ouvrir();
    // Reversed from another workstation since the list was read.
    sql(QStringLiteral("UPDATE ECRITURE_JOURNAL SET CONTREPASSEE = 'T'"));

    // The window still holds the row as not reversed, so its button stays enabled and the refusal
    // comes only when the reversal is attempted.
    contrepasser(1, QStringLiteral("15/01/2026"));

    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Cette écriture a déjà été contrepassée")});
    // A count of 1 shows that the refused reversal left no entry behind.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ECRITURE_JOURNAL")).toInt(), 1);
    EXPECT_EQ(lignes(), QStringList{QStringLiteral("2025/1")});
}

TEST_F(ListeEcritures, ViewShowsTheCurrentEntryInTheJournalEntryWindow)
{
    ecriture(1, 1, QDate(2025, 6, 1), EcritureAchat);
    ecriture(1, 2, QDate(2025, 7, 1), EcritureAchat);
    ouvrir();
    ClickButton(liste.get(), QStringLiteral("BtnLast"));
    // Stays 0 if the entry window never opens, which makes the final check fail.
    int vue = 0;
    // Capturing by reference is sound here, since the handler runs during the click below, while
    // vue is still in scope. The number is read from the list's own current row while the entry
    // window is open.
    OnNextModal(QStringLiteral("FrmEcritureJournal"), [&](QWidget* modal) {
        vue = liste->Md->TblEcritureJournal.FieldByName(QStringLiteral("ID")).AsInteger();
        modal->close();
    });
    ClickButton(liste.get(), QStringLiteral("BtnVisualiser"));
    EXPECT_EQ(vue, 2);
}

TEST_F(ListeEcritures, TheMenuShowsItModallyAndEscapeClosesIt)
{
    ecriture(1, 1, QDate(2025, 6, 1));
    QStringList vues;
    // The window is created by AfficherListeEcritures, not by ouvrir, so the handler reaches it
    // through the modal it is given. Escape has to be pressed in here, because the call below
    // returns only once the window is closed.
    OnNextModal(QStringLiteral("FrmListeEcritures"), [&](QWidget* modal) {
        vues << static_cast<TFrmListeEcritures*>(modal)->DbgFD->model()->index(0, 2).data().toString();
        PressKey(modal, Qt::Key_Escape);
    });
    AfficherListeEcritures(nullptr);
    // A single item also shows that the handler ran exactly once.
    EXPECT_EQ(vues, QStringList{QStringLiteral("P1")});
    // The global data module pointer must be null once the window has closed.
    EXPECT_EQ(MdEcriture, nullptr);
}

} // namespace
