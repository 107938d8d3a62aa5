// The to-do list and its entry window: the number of a new task, the checks before it is
// written, the finished box and the status kept together, and the list's double click.
#include "DocumentsFixture.h"
#include "FAjoutModTodoList.h"
#include "FSelection.h"
#include "FTodoList.h"
#include "Grille.h"
#include "MTodoList.h"
#include "ModalDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Holds the list window under test; the entry window it opens is driven through the modal steps
// that each test queues before its click.
struct TodoList : DocumentsFixture {
    std::unique_ptr<TFrmTodoList> liste;

    // The window goes before the base fixture is torn down, so it never outlives what the fixture
    // set up for it.
    void TearDown() override
    {
        liste.reset();
        DocumentsFixture::TearDown();
    }
    // The unique_ptr owns the window, so deletion on close is switched off: otherwise closing it
    // would destroy the object and TearDown would delete it a second time.
    void ouvrirListe()
    {
        liste = std::make_unique<TFrmTodoList>();
        liste->setAttribute(Qt::WA_DeleteOnClose, false);
        liste->show();
    }
    // Writes a task straight into NOTES, past the checks of the entry window. Statut and Terminee
    // are stored as given, so the caller has to pass a matching pair such as 3 and T. No end date
    // is written; a test that needs one adds it by an update.
    void tache(const QString& Id, const QDate& Echeance, int Statut, const QString& Terminee = QStringLiteral("F"))
    {
        inserer(QStringLiteral("NOTES"),
            {{QStringLiteral("ID"), Id}, {QStringLiteral("SUJET"), QStringLiteral("Appeler")}, {QStringLiteral("LIB_NOTE"), QStringLiteral("Banque")},
                {QStringLiteral("DATE_CREATION"), QDateTime(QDate(2026, 6, 1), QTime(9, 0))},
                {QStringLiteral("DATE_ECHEANCE"), Echeance.startOfDay()}, {QStringLiteral("TERMINEE"), Terminee}, {QStringLiteral("STATUS"), Statut},
                {QStringLiteral("PRIORITE"), 2}});
    }
    // Goes from the stored number to its row, then to the row's text, and picks that text as a
    // user would, so the window's own reaction to the choice runs. A number missing from the list
    // gives row -1 and an empty text.
    static void choisirStatut(TFrmAjoutModTodoList* S, int Statut)
    {
        ChooseText(S->CbxStatut, S->CbxStatut->itemText(S->CbxStatut->findData(Statut)));
    }
};

} // namespace

TEST_F(TodoList, ANewTaskIsNumberedThenCheckedBeforeItIsWritten)
{
    // With the sequence at 41, the first number drawn is 42, shown in the key padded to seven
    // digits.
    sql(QStringLiteral("ALTER SEQUENCE GEN_NOTES_ID RESTART WITH 41"));
    ouvrirListe();
    // The steps are queued before the click on BtnCreer, because the modal window keeps that click
    // from returning until it is closed.
    OnNextModal([](QWidget* f) {
        auto* s = static_cast<TFrmAjoutModTodoList*>(f);
        EXPECT_EQ(s->EdId->text(), QStringLiteral("0000042"));
        EXPECT_EQ(s->CbxPriorite->currentText(), QStringLiteral("Normal"));
        EXPECT_EQ(s->CbxStatut->currentText(), QStringLiteral("Non démarrée"));
        EXPECT_FALSE(s->EdDateFin->isEnabled());
        // The due date, subject and text are all missing here, yet only the due date is reported:
        // a save stops at its first failed check.
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        // Due on the day of creation: refused, the creation carries its time of day.
        TypeText(s->EdDateEcheance, QStringLiteral("15/06/2026"), AfterTyping::Leave);
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        // Midnight on 15/06 comes before the creation at 10:00 that day. Midnight on 16/06 comes
        // after it, so the next save gets as far as the empty subject.
        TypeText(s->EdDateEcheance, QStringLiteral("16/06/2026"), AfterTyping::Leave);
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        TypeText(s->EdSujet, QStringLiteral("Relancer"), AfterTyping::Leave);
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        TypeText(s->EdLibNote, QStringLiteral("Le devis DV0001"), AfterTyping::Leave);
        // Finished without an end date.
        ClickButton(f, QStringLiteral("CbxTermine"));
        // Ticking the box sets status 3 and unlocks the end date, which the following save then
        // requires.
        EXPECT_EQ(s->CbxStatut->currentData().toInt(), 3);
        EXPECT_TRUE(s->EdDateFin->isEnabled());
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        TypeText(s->EdDateFin, QStringLiteral("17/06/2026"), AfterTyping::Leave);
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    QTest::mouseClick(liste->BtnCreer, Qt::LeftButton);
    ExpectModalStepsDone();
    // Five refused saves leave five messages, in the order of the checks. The sixth save passes
    // and adds none.
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        (QStringList{QStringLiteral("<B>La date d'échéance</B> est obligatoire"),
            QStringLiteral("La date d'échéance doit être postérieure à la date de création"),
            QStringLiteral("Le champ \"<B>SUJET</B>\" est obligatoire"), QStringLiteral("Le champ \"<B>LIB_NOTE</B>\" est obligatoire"),
            QStringLiteral("La date de fin est obligatoire lorsque la tâche est marquée comme \"Terminée\"")}));
    // Joining with || yields NULL as soon as one column is NULL, so this comparison also proves
    // that each column was filled. The due and end dates are cut to the day, while the creation
    // keeps its time.
    EXPECT_EQ(valeur(QStringLiteral("SELECT ID || '|' || SUJET || '|' || TERMINEE || '|' || STATUS || '|' || PRIORITE || '|' || "
                                    "CAST(DATE_ECHEANCE AS DATE) || '|' || CAST(DATE_FIN AS DATE) || '|' || DATE_CREATION FROM NOTES"))
                  .toString(),
        QStringLiteral("0000042|Relancer|T|3|2|2026-06-16|2026-06-17|2026-06-15 10:00:00.0000"));
}

TEST_F(TodoList, TheFinishedBoxAndTheStatusFollowEachOther)
{
    tache(QStringLiteral("0000001"), QDate(2026, 6, 20), 3, QStringLiteral("T"));
    // The helper leaves DATE_FIN empty, so the finished task gets its end date here.
    sql(QStringLiteral("UPDATE NOTES SET DATE_FIN = '2026-06-10'"));
    ouvrirListe();
    OnNextModal([](QWidget* f) {
        auto* s = static_cast<TFrmAjoutModTodoList*>(f);
        EXPECT_TRUE(s->CbxTermine->isChecked());
        EXPECT_EQ(s->EdDateFin->text(), QStringLiteral("10/06/2026"));
        // Cleared on a finished task: in progress, no end date.
        ClickButton(f, QStringLiteral("CbxTermine"));
        // Unticking gives status 2, whatever the task had before it was finished, and empties the
        // end date as well as locking it.
        EXPECT_EQ(s->CbxStatut->currentData().toInt(), 2);
        EXPECT_FALSE(s->EdDateFin->isEnabled());
        EXPECT_TRUE(s->EdDateFin->text().isEmpty());
        // Status 3 chosen ticks the box; another one clears it.
        choisirStatut(s, 3);
        EXPECT_TRUE(s->CbxTermine->isChecked());
        EXPECT_TRUE(s->EdDateFin->isEnabled());
        // Status 1 is kept as chosen: clearing the box through the list does not push the status
        // back to 2, as clicking the box does. The saved row below confirms it.
        choisirStatut(s, 1);
        EXPECT_FALSE(s->CbxTermine->isChecked());
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    QTest::mouseClick(liste->BtnModifier, Qt::LeftButton);
    ExpectModalStepsDone();
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    // COALESCE is needed because a NULL end date would turn the whole joined text into NULL. The
    // 10/06 date must be gone from the table, not only from the window.
    EXPECT_EQ(valeur(QStringLiteral("SELECT TERMINEE || '|' || STATUS || '|' || COALESCE(DATE_FIN, 'vide') FROM NOTES")).toString(),
        QStringLiteral("F|1|vide"));
}

TEST_F(TodoList, ADoubleClickOnAnEmptyListOpensANewTask)
{
    ouvrirListe();
    EXPECT_FALSE(liste->BtnModifier->isEnabled());
    EXPECT_FALSE(liste->BtnSupprimer->isEnabled());
    OnNextModal([](QWidget* f) {
        auto* s = static_cast<TFrmAjoutModTodoList*>(f);
        // Creation is 1 when the window opens on a new task, which tells this path from the
        // editing of a row.
        EXPECT_EQ(s->Creation, 1);
        ClickButton(f, QStringLiteral("BtnFermer"));
    });
    // Stands for a double click outside the rows, the only place to double-click while the list is
    // empty.
    liste->DbgListe->DoubleClicHorsLignes();
    ExpectModalStepsDone();
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM NOTES")), 0);
}

TEST_F(TodoList, ADeletionAnsweredNoKeepsTheTask)
{
    // Turns on the confirmation of deletions; the answers queued below are meant for that
    // question.
    ParamGeneraux->SetOpeConfSupp(true);
    tache(QStringLiteral("0000001"), QDate(2026, 6, 20), 0);
    ouvrirListe();
    // The same row serves both passes: refused first, it is still there (1), then accepted, it is
    // gone (0).
    for (const bool oui : {false, true}) {
        messages.answer(oui);
        QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
        EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM NOTES")), oui ? 0 : 1);
    }
    // value(0) gives an empty text when no question was asked, so the check fails instead of
    // reading past the end of the list.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk).value(0), QStringLiteral("Confirmez-vous la suppression de cette tâche ?"));
    EXPECT_FALSE(liste->BtnSupprimer->isEnabled());
}

TEST_F(TodoList, ThePrioritiesAndStatesAreShipped)
{
    // The inner query fixes the order before LIST joins the rows. Number 2 is the priority a new
    // task starts with.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(ID || '=' || PRIORITE, ';') FROM (SELECT ID, PRIORITE FROM PRIORITE ORDER BY ID)")).toString(),
        QString::fromUtf8("0=Très basse;1=Basse;2=Normal;3=Haute;4=Très haute"));
    // The entry window relies on these numbers: 3 goes with the ticked box and 2 is set when the
    // box is cleared, so renumbering the table would break that link.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(ID || '=' || STATUT, ';') FROM (SELECT ID, STATUT FROM STATUT ORDER BY ID)")).toString(),
        QString::fromUtf8("0=Non démarrée;1=Différée;2=En cours;3=Terminée"));
}
