// The fiscal-years window and its entry: the year proposed, the checks before a year is stored,
// the default flag moved in the same transaction, the two open years and the closing of the window.
#include "ColonnesGrille.h"
#include "FAjoutModEx.h"
#include "FExercices.h"
#include "Globales.h"
#include "Grille.h"
#include "LegendesCoupees.h"
#include "MExercice.h"
#include "ModalDriver.h"
#include "Navigation.h"
#include "ParametersFixture.h"
#include "RegistreFenetres.h"
#include "UOuvertureDossier.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using Kind = ScriptedMessages::Kind;

// Drives the fiscal-years window and its entry dialog through typed text, clicks and signals, then
// reads the result from the EXERCICES table, the scripted messages and the grid's model. The entry
// dialog is modal, so the click that opens it does not return until it is closed: a handler is
// registered with OnNextModal before the click, and it must close the dialog itself. The helpers
// share the pointer to the open window and the query of MdExercice, whose current record is the
// year being worked on. A test that opens a second window deletes the first one beforehand.
struct Exercices : ParametersFixture {
    // The window is deleted before the base fixture cleans up, so nothing of it is left running on
    // what the base takes down. When the test has already deleted it, the QPointer is null and the
    // delete does nothing.
    void TearDown() override
    {
        // The window refuses to close without an open year: the test frees it.
        delete liste.data();
        // The hook is global: a lambda installed by one test would otherwise still be called in
        // the tests that follow.
        Fenetres::OuvrirFenetreExercices = nullptr;
        ParametersFixture::TearDown();
    }

    // Uses show() and not a modal loop, so control comes back to the test while the window is
    // open. The previous pointer is overwritten without being freed, hence the explicit deletes in
    // the tests that open several windows.
    TFrmExercices* ouvrir()
    {
        liste = new TFrmExercices;
        liste->show();
        return liste;
    }

    // The window on that year, put in "Modifier".
    void modifier(int Id, ModalAction Saisie)
    {
        ouvrir();
        // Positions the shared query on the year instead of clicking a row. A failed ASSERT leaves
        // this helper but not the test that called it, whose later checks then fail as well.
        ASSERT_TRUE(MdExercice->QrExercice.Locate(QStringLiteral("ID"), Id));
        // Registered before the click, because the click is what runs the dialog: a handler set
        // afterwards would come too late.
        OnNextModal(QStringLiteral("FrmAjoutModEx"), Saisie);
        ClickButton(liste, QStringLiteral("BtnModifier"));
    }

    // Types the dates, picks the period when given, saves; a refused save is left with "Fermer".
    static void saisir(QWidget* Fenetre, const QString& Debut, const QString& Fin, const char* Periode = "RGPer_CalcM")
    {
        TypeText(Fenetre, QStringLiteral("EdDateDeb"), Debut, AfterTyping::Leave);
        TypeText(Fenetre, QStringLiteral("EdDateFin"), Fin, AfterTyping::Leave);
        // A null Periode leaves the two radio buttons as the dialog loaded them.
        if (Periode)
            ClickButton(Fenetre, QString::fromLatin1(Periode));
        ClickButton(Fenetre, QStringLiteral("BtnEnregistrer"));
        // A dialog still visible after the save was refused. Left open, it would keep its modal
        // loop running and the click that opened it would never return.
        if (Fenetre->isVisible())
            ClickButton(Fenetre, QStringLiteral("BtnFermer"));
    }

    // "Créer" in the window, the dates typed with "Mensuelle" and saved.
    static void creer(QWidget* Liste, const QString& Debut, const QString& Fin)
    {
        // Captures by copy, so the handler owns its dates even though the parameters are
        // references. The window is a parameter as well, which lets the start-up test call this
        // helper on a window that is not the fixture's.
        OnNextModal(QStringLiteral("FrmAjoutModEx"), [=](QWidget* saisie) { saisir(saisie, Debut, Fin); });
        ClickButton(Liste, QStringLiteral("BtnNouveau"));
    }

    QVariant colonne(int Id, const char* Nom)
    {
        // A column name cannot be a bound parameter, so it is spliced into the text; the ID is
        // bound.
        return valeur(QStringLiteral("SELECT %1 FROM EXERCICES WHERE ID = :ID").arg(QString::fromLatin1(Nom)), {{QStringLiteral("ID"), Id}});
    }
    int nombre() { return valeur(QStringLiteral("SELECT COUNT(*) FROM EXERCICES")).toInt(); }

    // What the grid shows in a column, row by row.
    QStringList grille(int Colonne)
    {
        QStringList textes;
        // Read from the view's own model, so the texts are those given to the grid and come in its
        // row order, not in the order of the table.
        const QAbstractItemModel* modele = liste->DbgExercice->model();
        for (int r = 0; r < modele->rowCount(); ++r)
            textes << modele->data(modele->index(r, Colonne)).toString();
        return textes;
    }
    // A flag column, row by row: ticked or not, and never its letter.
    QList<bool> coches(int Colonne)
    {
        // A flag column must hold no text at all: joining the rows gives an empty string only if
        // each cell is empty. A stored "T" or "F" showing through would make this fail. It is an
        // EXPECT, so the ticks are still collected afterwards.
        EXPECT_EQ(grille(Colonne).join(QString()), QString());
        QList<bool> cases;
        const QAbstractItemModel* modele = liste->DbgExercice->model();
        // The tick travels under its own role; comparing with Qt::Checked turns an absent value,
        // read as 0, into an unticked box.
        for (int r = 0; r < modele->rowCount(); ++r)
            cases << (modele->data(modele->index(r, Colonne), Qt::CheckStateRole).toInt() == Qt::Checked);
        return cases;
    }

    // Becomes null by itself when the window is destroyed, whether by a test's delete or by the
    // window's own closing, so TearDown cannot delete it twice.
    QPointer<TFrmExercices> liste;
};

// Checks the proposal with a year ending in December and with one ending mid-year. After
// 30/06/2025 the new year starts on 01/07/2025 and ends on 31/12/2025: the end is the 31st of
// December of the start's year, not twelve months later.
TEST_F(Exercices, TheNewYearStartsTheDayAfterTheLatestEndAndEndsOnThe31stOfDecember)
{
    struct Cas {
        QDate Fin;
        QString Debut, FinProposee;
    };
    const Cas cas[] = {
        {QDate(2024, 12, 31), QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025")},
        {QDate(2025, 6, 30), QStringLiteral("01/07/2025"), QStringLiteral("31/12/2025")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Debut.toStdString());
        sql(QStringLiteral("DELETE FROM EXERCICES"));
        // Builds a twelve-month year from its end: 30/06/2025 gives 30/06/2024, then 01/07/2024.
        // The number 4 is deliberate data: the expected 5 is the highest number plus one, where
        // counting the rows would give 2.
        exercice(4, c.Fin.addYears(-1).addDays(1), c.Fin, Clos, "M");
        ouvrir();
        // Capturing by reference is sound here, as the handler runs inside the click below, while
        // c is still in scope.
        OnNextModal(QStringLiteral("FrmAjoutModEx"), [&](QWidget* saisie) {
            EXPECT_EQ(saisie->windowTitle(), QStringLiteral("Période"));
            EXPECT_EQ(Control<QLabel>(saisie, QStringLiteral("LblNumero"))->text(), QStringLiteral("5"));
            EXPECT_EQ(Control<QLineEdit>(saisie, QStringLiteral("EdDateDeb"))->text(), c.Debut);
            EXPECT_EQ(Control<QLineEdit>(saisie, QStringLiteral("EdDateFin"))->text(), c.FinProposee);
            EXPECT_FALSE(Control<QCheckBox>(saisie, QStringLiteral("CbxExeDefault"))->isChecked());
            EXPECT_FALSE(Control<QRadioButton>(saisie, QStringLiteral("RGPer_CalcM"))->isChecked());
            EXPECT_FALSE(Control<QRadioButton>(saisie, QStringLiteral("RGPer_CalcT"))->isChecked());
            // Neither period is ticked at opening and a year without one is refused, so one has to
            // be chosen before saving. The proposed dates are saved untouched.
            ClickButton(saisie, QStringLiteral("RGPer_CalcT"));
            ClickButton(saisie, QStringLiteral("BtnEnregistrer"));
        });
        ClickButton(liste, QStringLiteral("BtnNouveau"));
        EXPECT_TRUE(messages.calls().empty());
        EXPECT_EQ(colonne(5, "DT_DEB_EX").toDateTime().date(), c.Fin.addDays(1));
        // Recomputes the end from the start's year: for an end on 31/12/2024 the start is
        // 01/01/2025, and the stored end 31/12/2025.
        EXPECT_EQ(colonne(5, "DT_FIN_EX").toDateTime().date(), QDate(c.Fin.addDays(1).year(), 12, 31));
        EXPECT_EQ(colonne(5, "EX_CLOTURE").toString(), QStringLiteral("F"));
        EXPECT_EQ(colonne(5, "EX_DEFAULT").toString(), QStringLiteral("F"));
        EXPECT_EQ(colonne(5, "PER_CALC").toString(), QStringLiteral("T"));
        // The grid is back on the year saved, the latest first.
        EXPECT_EQ(MdExercice->QrExercice.FieldByName(QStringLiteral("ID")).AsInteger(), 5);
        EXPECT_EQ(grille(0), (QStringList{QStringLiteral("5"), QStringLiteral("4")}));
        EXPECT_TRUE(ExerciceEnregistre);
        // Frees the window before the next case, since ouvrir() would otherwise lose the pointer
        // to it.
        delete liste.data();
    }
}

// With an empty table the numbering starts at 1 and there is no end date to continue from. Both
// dates and the period are missing, yet a single message is expected: the checks stop at the first
// failure, and the start date comes first.
TEST_F(Exercices, WithNoYearTheDatesAreEmptyAndTheStartDateIsAskedFirst)
{
    ouvrir();
    OnNextModal(QStringLiteral("FrmAjoutModEx"), [&](QWidget* saisie) {
        EXPECT_EQ(Control<QLabel>(saisie, QStringLiteral("LblNumero"))->text(), QStringLiteral("1"));
        EXPECT_TRUE(Control<QLineEdit>(saisie, QStringLiteral("EdDateDeb"))->text().isEmpty());
        EXPECT_TRUE(Control<QLineEdit>(saisie, QStringLiteral("EdDateFin"))->text().isEmpty());
        ClickButton(saisie, QStringLiteral("BtnEnregistrer"));
        EXPECT_TRUE(saisie->isVisible());
        // The refused save must also bring the cursor back to the field that the message names.
        EXPECT_EQ(saisie->focusWidget()->objectName(), QStringLiteral("EdDateDeb"));
        ClickButton(saisie, QStringLiteral("BtnFermer"));
    });
    // The grid has no row to double-click, so the signal is emitted directly with an invalid
    // index. On an empty list this leads to a creation and not to a modification.
    liste->DbgExercice->doubleClicked(QModelIndex());
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("La <B>date de début d'exercice</B> est obligatoire")});
    EXPECT_EQ(nombre(), 0);
}

// Runs each refusal against the same stored year, from 01/01/2024 to 01/01/2025, and checks the
// message, the field that takes the focus and that nothing was stored.
TEST_F(Exercices, TheChecksOfANewYearRefuseItWithTheirMessage)
{
    struct Cas {
        const char* Nom;
        QString Debut, Fin;
        const char* Periode;
        QString Message;
        const char* Focus;
    };
    const QString debutApresFin = QStringLiteral("La date de début de l'exercice ne peut pas être postérieure à la date de fin");
    const QString egales = QStringLiteral("La date de début de l'exercice ne peut pas être égale à la date de fin");
    const QString chevauchement = QStringLiteral("Le chevauchement de dates est interdit, veuillez vérifier votre saisie.");
    // Each case is built to reach one check. A start on 01/01/2025 falls on the last day of the
    // stored year, which shows that the bounds count as occupied. The case without a period starts
    // on 02/01/2025, the first free day, so the dates pass and the period is what remains to
    // refuse. Note the focus: a missing end date still sends it to the start date.
    const Cas cas[] = {
        {"end missing", QStringLiteral("01/01/2025"), QString(), "RGPer_CalcM", QStringLiteral("La <B>date de fin d'exercice</B> est obligatoire"),
            "EdDateDeb"},
        {"end before start", QStringLiteral("31/12/2025"), QStringLiteral("01/01/2025"), "RGPer_CalcM", debutApresFin, "EdDateDeb"},
        {"start equal to end", QStringLiteral("15/03/2025"), QStringLiteral("15/03/2025"), "RGPer_CalcM", egales, "EdDateDeb"},
        {"starts on the last day of another", QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"), "RGPer_CalcM", chevauchement, "EdDateDeb"},
        {"inside another", QStringLiteral("01/03/2024"), QStringLiteral("30/06/2024"), "RGPer_CalcM", chevauchement, "EdDateDeb"},
        {"no period", QStringLiteral("02/01/2025"), QStringLiteral("31/12/2025"), nullptr,
            QStringLiteral("Le choix de la période de calcul des cotisations est obligatoire"), "RGPer_CalcM"},
    };
    // Ends one day beyond the calendar year, so that a new year starting on the 1st of January
    // shares exactly one day with it.
    exercice(1, QDate(2024, 1, 1), QDate(2025, 1, 1), Ouvert, "M");
    ouvrir();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Emptied for each case, because the comparison below is with the whole list of errors and
        // not with the last one.
        messages.clear();
        QString focus;
        OnNextModal(QStringLiteral("FrmAjoutModEx"), [&](QWidget* saisie) {
            TypeText(saisie, QStringLiteral("EdDateDeb"), c.Debut, AfterTyping::Leave);
            TypeText(saisie, QStringLiteral("EdDateFin"), c.Fin, AfterTyping::Leave);
            // The null period of the last case leaves both radio buttons unticked.
            if (c.Periode)
                ClickButton(saisie, QString::fromLatin1(c.Periode));
            ClickButton(saisie, QStringLiteral("BtnEnregistrer"));
            EXPECT_TRUE(saisie->isVisible());
            // Read before "Fermer" is clicked, as that click may move the focus and closes the
            // dialog. The name is copied out, so it can be compared once the dialog is gone; no
            // focused widget gives an empty name.
            focus = saisie->focusWidget() ? saisie->focusWidget()->objectName() : QString();
            ClickButton(saisie, QStringLiteral("BtnFermer"));
        });
        ClickButton(liste, QStringLiteral("BtnNouveau"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.Message});
        EXPECT_EQ(focus, QString::fromLatin1(c.Focus));
        // Still the one year from the setup: a refused entry that is then closed leaves no row
        // behind.
        EXPECT_EQ(nombre(), 1);
    }
    // The day after the other's end is free.
    messages.clear();
    // Same window, after six refusals: none of them may leave a state that blocks a valid entry.
    // The year takes number 2, so the refused attempts used up no number.
    creer(liste, QStringLiteral("02/01/2025"), QStringLiteral("31/12/2025"));
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(colonne(2, "DT_DEB_EX").toDateTime().date(), QDate(2025, 1, 2));
}

// The end on 31/12/2024 and the start on 01/01/2025 touch without sharing a day, so this is no
// overlap. It also shows that a second open year is allowed beside the first.
TEST_F(Exercices, AYearBesideTheFullPreviousYearIsAccepted)
{
    exercice(1, QDate(2024, 1, 1), QDate(2024, 12, 31), Ouvert, "M");
    ouvrir();
    creer(liste, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"));
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(nombre(), 2);
}

// Tries the limit of two open years by the button and by the keyboard, then lifts it. No dialog
// handler is registered for the first two attempts, since the refusal has to come before the entry
// dialog.
TEST_F(Exercices, AThirdOpenYearIsRefusedFromTheButtonAndFromCtrlInsert)
{
    exercice(1, QDate(2024, 1, 1), QDate(2024, 12, 31), Ouvert, "M");
    exercice(2, QDate(2025, 1, 1), QDate(2025, 12, 31), Ouvert, "M");
    ouvrir();
    const QString refus = QStringLiteral("Vous ne pouvez pas ouvrir plus de 2 exercices simultanément, <B>création impossible</B>");
    ClickButton(liste, QStringLiteral("BtnNouveau"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{refus});
    EXPECT_EQ(liste->ActCreer->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    liste->activateWindow();
    // Qt delivers a window shortcut only when its window is active. Without this wait the key
    // could be ignored and the second message would be missing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(liste));
    QTest::keyClick(liste->DbgExercice, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), (QStringList{refus, refus}));
    // A refused creation must not leave the shared query on a half-made record.
    EXPECT_EQ(MdExercice->QrExercice.State(), dsBrowse);
    EXPECT_EQ(nombre(), 2);

    // Once one of them is closed, the next one may be created.
    sql(QStringLiteral("UPDATE EXERCICES SET EX_CLOTURE = 'T' WHERE ID = 1"));
    // The row was changed by SQL while the window stayed open, so the limit has to follow what is
    // stored. The proposed start is 01/01/2026, after the latest end, even though the year just
    // closed is the earlier one.
    OnNextModal(QStringLiteral("FrmAjoutModEx"), [&](QWidget* saisie) {
        EXPECT_EQ(Control<QLineEdit>(saisie, QStringLiteral("EdDateDeb"))->text(), QStringLiteral("01/01/2026"));
        ClickButton(saisie, QStringLiteral("BtnFermer"));
    });
    // Goes through the action itself. The dialog is closed without saving, so the count stays at
    // 2.
    liste->ActCreer->trigger();
    EXPECT_EQ(nombre(), 2);
}

// At most one year carries the default flag, so ticking it on year 2 has to rewrite year 1 too.
// The result is checked in the table, in the grid and through Entreprise.
TEST_F(Exercices, TickingTheDefaultYearClearsThePreviousOneInTheSameCommit)
{
    exercice(1, QDate(2024, 1, 1), QDate(2024, 12, 31), ParDefaut, "M");
    exercice(2, QDate(2025, 1, 1), QDate(2025, 12, 31), Ouvert, "M");
    modifier(2, [](QWidget* saisie) {
        ClickButton(saisie, QStringLiteral("CbxExeDefault"));
        ClickButton(saisie, QStringLiteral("BtnEnregistrer"));
    });
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(colonne(1, "EX_DEFAULT").toString(), QStringLiteral("F"));
    EXPECT_EQ(colonne(2, "EX_DEFAULT").toString(), QStringLiteral("T"));
    // The grid lists the latest year first, so the first tick belongs to year 2 and the second to
    // year 1.
    EXPECT_EQ(coches(4), (QList<bool>{true, false}));
    EXPECT_EQ(Entreprise->WExerciceDefaut(), QStringLiteral("2"));
}

TEST_F(Exercices, AFailedWriteOfTheYearKeepsThePreviousDefault)
{
    exercice(1, QDate(2024, 1, 1), QDate(2024, 12, 31), ParDefaut, "M");
    exercice(2, QDate(2025, 1, 1), QDate(2025, 12, 31), Ouvert, "M");
    // The year's own row is refused by the database after the other year's row was written.
    sql(QStringLiteral("CREATE EXCEPTION E_TEST_EXERCICE 'refus'"));
    // The trigger refuses the update of row 2 alone, so the clearing of the default on row 1 goes
    // through. If that write were committed apart, year 1 would have lost its flag with no other
    // year having gained it.
    sql(QStringLiteral("CREATE TRIGGER T_TEST_EXERCICE FOR EXERCICES BEFORE UPDATE AS BEGIN "
                       "IF (NEW.ID = 2) THEN EXCEPTION E_TEST_EXERCICE; END"));
    modifier(2, [](QWidget* saisie) {
        ClickButton(saisie, QStringLiteral("CbxExeDefault"));
        ClickButton(saisie, QStringLiteral("BtnEnregistrer"));
        // The failed write keeps the dialog open with its entry, so the test has to close it.
        EXPECT_TRUE(saisie->isVisible());
        ClickButton(saisie, QStringLiteral("BtnFermer"));
    });
    // The number of messages is checked and not the text, which this test does not fix.
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
    // Both rows are back to their values before the save: the first write was undone with the
    // second.
    EXPECT_EQ(colonne(1, "EX_DEFAULT").toString(), QStringLiteral("T"));
    EXPECT_EQ(colonne(2, "EX_DEFAULT").toString(), QStringLiteral("F"));
}

// Puts a single row in one table after another and tries the same shortening each time. As the
// other tables are empty of such a row, a table forgotten by the check would let its case through
// and fail the test.
TEST_F(Exercices, ShorteningAYearIsRefusedWhenAnOperationOfItFallsOutside)
{
    struct Source {
        const char* Table;
        ParametresSql Colonnes;
    };
    // Lies between the new end, 30/11/2025, and the old one, 31/12/2025: inside the year as
    // stored, outside it once shortened.
    const QDateTime decembre = QDate(2025, 12, 15).startOfDay();
    const Source sources[] = {
        {"FACTDEV",
            {{QStringLiteral("DF_NUM"), QStringLiteral("F0001")}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")},
                {QStringLiteral("DF_DATE"), decembre}}},
        {"RECETTE", {{QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1}, {QStringLiteral("RC_DATE"), decembre}}},
        {"ACHAT", {{QStringLiteral("ID"), 1}, {QStringLiteral("AC_DATE"), decembre}}},
        {"VIREMENT", {{QStringLiteral("ID_VIREMENT"), 1}, {QStringLiteral("DATE_VIR"), decembre}}},
        {"ECRITURE_JOURNAL", {{QStringLiteral("ID"), 1}, {QStringLiteral("DATE_PIECE"), decembre}}},
        {"TRANSFERT_COMPTA", {{QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1}, {QStringLiteral("DATE_PIECE"), decembre}}},
    };
    const QString refus
        = QStringLiteral("Des dates de factures inférieures ou supérieures à la date de début ou à la date de fin de l'exercice ont été trouvées");
    exercice(1, QDate(2025, 1, 1), QDate(2025, 12, 31), Ouvert, "M");
    for (const Source& s : sources) {
        SCOPED_TRACE(s.Table);
        messages.clear();
        // Copied because the table of cases is const; the year's number, common to the six tables,
        // is added to the copy.
        ParametresSql colonnes = s.Colonnes;
        colonnes.push_back({QStringLiteral("ID_EXERCICE"), 1});
        inserer(QString::fromLatin1(s.Table), colonnes);
        modifier(1, [](QWidget* saisie) { saisir(saisie, QStringLiteral("01/01/2025"), QStringLiteral("30/11/2025")); });
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{refus});
        EXPECT_EQ(colonne(1, "DT_FIN_EX").toDateTime().date(), QDate(2025, 12, 31));
        // The row goes before the next case, otherwise it could cause the next refusal in place of
        // the table being tried.
        sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(s.Table)));
        delete liste.data();
    }
    // Nothing outside: the shorter year is stored.
    messages.clear();
    // The same entry as in the loop, with the rows gone: this proves that the rows caused the
    // refusals, and not the dates themselves.
    modifier(1, [](QWidget* saisie) { saisir(saisie, QStringLiteral("01/01/2025"), QStringLiteral("30/11/2025")); });
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(colonne(1, "DT_FIN_EX").toDateTime().date(), QDate(2025, 11, 30));
}

// The document carries number 2 and the date 01/03/2027, outside the year being created. The
// comparison that refuses a shortened year does not apply to a creation, so this leftover must not
// block it.
TEST_F(Exercices, ANewYearIsNotComparedWithDocuments)
{
    exercice(1, QDate(2024, 1, 1), QDate(2024, 12, 31), Clos, "M");
    // A document left with the number the new year takes, dated outside it.
    inserer(QStringLiteral("FACTDEV"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("F0001")}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")},
            {QStringLiteral("DF_DATE"), QDate(2027, 3, 1).startOfDay()}, {QStringLiteral("ID_EXERCICE"), 2}});
    ouvrir();
    creer(liste, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"));
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(nombre(), 2);
}

// Year 2 has a receipt and year 1 has none. The same change from monthly to quarterly is tried on
// both, so the receipt is what makes the difference.
TEST_F(Exercices, TheContributionPeriodStaysOnceAReceiptExists)
{
    exercice(1, QDate(2024, 1, 1), QDate(2024, 12, 31), Ouvert, "M");
    exercice(2, QDate(2025, 1, 1), QDate(2025, 12, 31), Ouvert, "M");
    inserer(QStringLiteral("RECETTE"),
        {{QStringLiteral("ID_EXERCICE"), 2}, {QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("RC_DATE"), QDate(2025, 3, 1).startOfDay()}});
    // Serves both outcomes: a refused save leaves the dialog open and it is closed here, an
    // accepted one has already closed it.
    const auto trimestrielle = [](QWidget* saisie) {
        EXPECT_TRUE(Control<QRadioButton>(saisie, QStringLiteral("RGPer_CalcM"))->isChecked());
        ClickButton(saisie, QStringLiteral("RGPer_CalcT"));
        ClickButton(saisie, QStringLiteral("BtnEnregistrer"));
        if (saisie->isVisible())
            ClickButton(saisie, QStringLiteral("BtnFermer"));
    };
    modifier(2, trimestrielle);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("La modification de la période de calcul des cotisations est "
                                   "impossible si des réglèments ont été perçus sur l'exercice en cours")});
    EXPECT_EQ(colonne(2, "PER_CALC").toString(), QStringLiteral("M"));
    // modifier() opens a new window, so the first one is freed here.
    delete liste.data();

    messages.clear();
    modifier(1, trimestrielle);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(colonne(1, "PER_CALC").toString(), QStringLiteral("T"));
}

// Row 0 is year 2, open, and row 1 is year 1, closed. Moving from one to the other must switch the
// buttons over without reopening the window.
TEST_F(Exercices, AnOpenYearIsValidatedOrClosedAndAClosedOneOnlyRegenerated)
{
    exercice(1, QDate(2024, 1, 1), QDate(2024, 12, 31), Clos, "M");
    exercice(2, QDate(2025, 1, 1), QDate(2025, 12, 31), Ouvert, "M");
    ouvrir();
    EXPECT_EQ(liste->windowTitle(), QStringLiteral("Exercices comptable"));
    // Column 3 ticks the closed years, so the open year on the first row is unticked.
    EXPECT_EQ(coches(3), (QList<bool>{false, true}));
    EXPECT_TRUE(liste->BtnModifier->isEnabled());
    EXPECT_FALSE(liste->Navigation->BtnPrec->isEnabled());
    EXPECT_TRUE(liste->Navigation->BtnSuiv->isEnabled());
    for (QPushButton* b : {liste->BtnCloturer, liste->BtnValidation})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_FALSE(liste->BtnGenererDocument->isEnabled());

    ClickButton(liste->Navigation, QStringLiteral("BtnSuiv"));
    EXPECT_EQ(MdExercice->QrExercice.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    for (QPushButton* b : {liste->BtnModifier, liste->BtnCloturer, liste->BtnValidation})
        EXPECT_FALSE(b->isEnabled());
    // Checked apart from the buttons, since an action can be triggered without its button.
    for (QAction* a : {liste->ActModifier, liste->ActCloturer, liste->ActValidation})
        EXPECT_FALSE(a->isEnabled());
    EXPECT_TRUE(liste->BtnGenererDocument->isEnabled());
    EXPECT_FALSE(liste->Navigation->BtnSuiv->isEnabled());
    EXPECT_TRUE(liste->Navigation->BtnFirst->isEnabled());
    // A double click does not pass through the disabled button, so this route needs its own
    // refusal and message. Index (1, 0) is the row of the closed year.
    liste->DbgExercice->doubleClicked(liste->DbgExercice->model()->index(1, 0));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Vous ne pouvez pas modifier les éléments d'un exercice clôturé")});
}

// A closed year and an open default one put both kinds of row in the grid. Comparing with an empty
// list, instead of testing for emptiness, makes a failure print what was found.
TEST_F(Exercices, EveryCaptionAndEveryValueShowsInFull)
{
    exercice(1, QDate(2024, 1, 1), QDate(2024, 12, 31), Clos, "M");
    exercice(2, QDate(2025, 1, 1), QDate(2025, 12, 31), ParDefaut, "M");
    ouvrir();
    EXPECT_EQ(LegendesCoupees(*liste), QStringList());
    EXPECT_EQ(ColonnesCoupees(*liste), QStringList());
}

// The only year is closed, so the button, Escape and close() are each refused, which gives three
// messages.
TEST_F(Exercices, TheWindowStaysOpenWhileNoYearIsOpen)
{
    exercice(1, QDate(2024, 1, 1), QDate(2024, 12, 31), Clos, "M");
    ouvrir();
    ClickButton(liste, QStringLiteral("BtnFermer"));
    QTest::keyClick(liste, Qt::Key_Escape);
    liste->close();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList(3, QStringLiteral("Vous devez saisir un exercice avant de fermer cette page, <B>fermeture de la page impossible</B>")));
    EXPECT_TRUE(liste->isVisible());

    // The window is not told of this change, so its closing test has to follow the stored flag.
    sql(QStringLiteral("UPDATE EXERCICES SET EX_CLOTURE = 'F'"));
    ClickButton(liste, QStringLiteral("BtnFermer"));
    // Accepts a window that was destroyed by its closing as well as one that was merely hidden;
    // the null test must come first.
    EXPECT_TRUE(liste.isNull() || !liste->isVisible());
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 3);
}

// The window is created by the hook here and the fixture's pointer stays null, so everything goes
// through the widget handed to the handler.
TEST_F(Exercices, AtStartWithNoYearTheWindowOpensAndTheYearCreatedBecomesCurrent)
{
    Fenetres::OuvrirFenetreExercices = [] { CreerFicheSelect(FrmExercices); };
    // Two dialogs are nested: this handler registers the one for the entry dialog while its own
    // window is open. "Fermer" can then succeed, because the year just created is open.
    OnNextModal(QStringLiteral("FrmExercices"), [](QWidget* fenetre) {
        creer(fenetre, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"));
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    VerifExerciceOuvert();
    // One message in all: neither the creation nor the closing added another.
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Aucun exercice ouvert - veuillez créer un exercice comptable")});
    EXPECT_EQ(IdExerciceCourant, 1);
    EXPECT_EQ(DebutExerciceCourant, QDate(2025, 1, 1));
    EXPECT_EQ(FinExerciceCourant, QDate(2025, 12, 31));
}

// The default is the earlier of the two open years, so a choice based on the latest date would
// give 2 and fail.
TEST_F(Exercices, TheMenuTakesTheDefaultYearAmongSeveral)
{
    exercice(1, QDate(2024, 1, 1), QDate(2024, 12, 31), ParDefaut, "M");
    exercice(2, QDate(2025, 1, 1), QDate(2025, 12, 31), Ouvert, "M");
    OnNextModal(QStringLiteral("FrmExercices"), [](QWidget* fenetre) { ClickButton(fenetre, QStringLiteral("BtnFermer")); });
    OuvrirExercicesFiscaux();
    EXPECT_EQ(IdExerciceCourant, 1);
    EXPECT_EQ(FinExerciceCourant, QDate(2024, 12, 31));
    EXPECT_TRUE(messages.calls().empty());
}

// With "Annuler" and "Fermer" hidden and Escape without effect, saving is the way out that the
// test takes.
TEST_F(Exercices, TheNextYearWindowHasOnlyItsSaveButton)
{
    exercice(1, QDate(2024, 1, 1), QDate(2024, 12, 31), Clos, "M");
    ouvrir();
    // The test puts the shared query on a new record itself, as no button of the list is used to
    // reach this dialog. The window opened above comes first.
    MdExercice->QrExercice.Append();
    OnNextModal(QStringLiteral("FrmAjoutModEx2"), [](QWidget* saisie) {
        EXPECT_EQ(saisie->windowTitle(), QStringLiteral("Nouvel exercice fiscal"));
        EXPECT_FALSE(Control<QPushButton>(saisie, QStringLiteral("BtnAnnuler"))->isVisible());
        EXPECT_FALSE(Control<QPushButton>(saisie, QStringLiteral("BtnFermer"))->isVisible());
        QTest::keyClick(saisie, Qt::Key_Escape);
        EXPECT_TRUE(saisie->isVisible());
        ClickButton(saisie, QStringLiteral("RGPer_CalcM"));
        ClickButton(saisie, QStringLiteral("BtnEnregistrer"));
    });
    CreerFicheSelect(FrmAjoutModEx2);
    // No date was typed: the start is the proposed one, the day after 31/12/2024.
    EXPECT_EQ(colonne(2, "DT_DEB_EX").toDateTime().date(), QDate(2025, 1, 1));
}

} // namespace
