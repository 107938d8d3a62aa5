// The duplication screen of the main menu: the documents of a period found by its filters, and
// the chosen one copied into the current fiscal year at the date and number of a new document.
#include "FSelDupliDoc.h"

#include "FSelection.h"
#include "FacturesFixture.h"
#include "Globales.h"
#include "Grille.h"
#include "Horloge.h"
#include "ModalDriver.h"
#include "RegistreRempli.h"
#include "UClassesParam.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

using Kind = ScriptedMessages::Kind;

// Each scripted dialog is queued before the call that opens it, because a modal dialog gives
// control back to the test only once it is closed. A step registered after the call would come too
// late.
struct DuplicationLot : Factures {
    // The dialogs its documents ask on the way.
    const TRegistreRempli registre_;
    void SetUp() override
    {
        Factures::SetUp();
        prefixes();
        // A closed 2023 year that is not the default one, so a document can belong to another year
        // than the one its copy goes into. Its ID 2 is what the rows of the previous-year test
        // point to.
        inserer(QStringLiteral("EXERCICES"),
            {{QStringLiteral("ID"), 2}, {QStringLiteral("DT_DEB_EX"), QDate(2023, 1, 1)}, {QStringLiteral("DT_FIN_EX"), QDate(2023, 12, 31)},
                {QStringLiteral("EX_CLOTURE"), QStringLiteral("T")}, {QStringLiteral("EX_DEFAULT"), QStringLiteral("F")}});
    }
    void TearDown() override
    {
        // The flag outlives a test, and the cancelled-number case raises it from inside its dialog
        // steps. Lowered here and not at the end of that test, it is also put back after a failed
        // assertion.
        WSaisieManuelleFA = false;
        Factures::TearDown();
    }

    // A document of that kind, customer name and day, with one line.
    void piece(const QString& Num, const char* Type, const QDate& Date, const QString& Nom = QStringLiteral("Durand"))
    {
        // The kind is given apart from the number, so the prefix of Num decides nothing: FX-0001
        // is stored below as an FA. The day and the customer name go in as extra columns, because
        // they are what the period and name filters are tried on.
        document(Num, QLatin1String(Type), {{1, 10, 12}}, {{QStringLiteral("DF_DATE"), Date}, {QStringLiteral("CLI_RAISOC"), Nom}});
    }

    // The screen opened from the menu, the action run on it, then closed.
    static void surEcran(const std::function<void(TFrmSelDupliDoc*)>& Action)
    {
        // Action is captured by value and runs while the screen is open. It must leave the screen
        // open, since the step itself presses BtnAnnuler afterwards. Dialogs that Action's clicks
        // bring up are queued from within Action, behind this step.
        OnNextModal(QStringLiteral("FrmSelDupliDoc"), [Action](QWidget* f) {
            // The cast is not checked at run time; the dialog name given above is what vouches for
            // the type.
            Action(static_cast<TFrmSelDupliDoc*>(f));
            // An ASSERT that fails in Action returns from Action alone, so this click still closes
            // the screen and lets the menu call end.
            ClickButton(f, QStringLiteral("BtnAnnuler"));
        });
        OuvrirDuplicationDocuments();
        // Without this, a step queued for a dialog that never opened would go unnoticed.
        ExpectModalStepsDone();
    }
    static void periode(QWidget* f, const QString& Debut, const QString& Fin)
    {
        // Each field is left after typing, so that whatever the screen does on leaving a date has
        // happened before the test goes on to search.
        TypeText(f, QStringLiteral("EdDateDebut"), Debut, AfterTyping::Leave);
        TypeText(f, QStringLiteral("EdDateFin"), Fin, AfterTyping::Leave);
    }
    // The numbers the grid shows, in order.
    static QStringList numeros(TFrmSelDupliDoc* f)
    {
        // Read from the model and not from the view, so rows scrolled out of sight count too.
        // Column 1 holds the number, and the order is kept because the tests compare whole lists.
        QStringList n;
        const QAbstractItemModel* m = f->DbgListe->model();
        for (int r = 0; r < m->rowCount(); ++r)
            n << m->index(r, 1).data().toString();
        return n;
    }
    // The date dialog of the copy, confirmed on that day.
    static void dateCopie(const QString& Date)
    {
        // This only queues the answer, so it has to be called before the click on BtnOk that opens
        // the date dialog. Date is copied into the step, which runs after this function has
        // returned.
        OnNextModal(QStringLiteral("FrmSelectionDateFact"), [Date](QWidget* f) {
            TypeText(f, QStringLiteral("EdDateDebut"), Date);
            ClickButton(f, QStringLiteral("BtnValider"));
        });
    }
    // Counts the headers of all kinds and years, so a count going from 1 to 2 means one copy, and
    // an unchanged count means that no header was left behind.
    int documents() { return valeur(QStringLiteral("SELECT COUNT(*) FROM FACTDEV")).toInt(); }
};

TEST_F(DuplicationLot, OpenedOnTheLastDayOfMayItProposesThreeMonthsBackToTomorrowAndAnEmptyList)
{
    const QDateTime moment(QDate(2024, 5, 31), QTime(10, 0));
    // The clock is fixed on a month end to try the short month. Three months before 31 May would
    // be 31 February, which becomes 29 February in the leap year 2024; tomorrow crosses into June,
    // 01/06/2024.
    HorlogeProgramme = [moment] { return moment; };
    // This invoice lies inside the proposed period, so the empty list shows that opening the
    // screen does not search by itself.
    piece(QStringLiteral("FA-1"), "FA", QDate(2024, 5, 2));
    surEcran([](TFrmSelDupliDoc* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Sélectionner le document à dupliquer"));
        EXPECT_EQ(f->EdDateDebut->text(), QStringLiteral("29/02/2024"));
        EXPECT_EQ(f->EdDateFin->text(), QStringLiteral("01/06/2024"));
        EXPECT_TRUE(numeros(f).isEmpty());
        // With no row to act on, neither the confirmation nor the four moves through the list can
        // be pressed.
        for (const char* b : {"BtnOk", "BtnFirst", "BtnPrec", "BtnSuiv", "BtnLast"})
            EXPECT_FALSE(Control<QPushButton>(f, QString::fromLatin1(b))->isEnabled()) << b;
        // isVisibleTo tells whether the field itself is hidden within the screen. The field comes
        // into view once the multi-entity setting is on, as the entity test below shows.
        EXPECT_FALSE(f->EdEntite->isVisibleTo(f));
    });
}

TEST_F(DuplicationLot, AnInvoiceOfAPreviousYearIsCopiedIntoTheCurrentYearAsANewDraft)
{
    client(QStringLiteral("CL00001"), QStringLiteral("Durand"));
    // The source carries each status a draft must not inherit (validated, paid, cancelled,
    // transferred), with the two dates that go with them, so a flag copied by mistake would show.
    // Its amount matches its lines: 2 x 10 + 1 x 5 = 25. Freight and its tax type go to the
    // options row.
    document(QStringLiteral("FA-2023-00004"), QStringLiteral("FA"), {{2, 10, 12}, {1, 5, 6}},
        {{QStringLiteral("ID_EXERCICE"), 2}, {QStringLiteral("DF_DATE"), QDate(2023, 11, 20)},
            {QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand")}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")},
            {QStringLiteral("DF_DATE_VALID"), QDate(2023, 11, 21)}, {QStringLiteral("DF_REGLEE"), QStringLiteral("T")},
            {QStringLiteral("DF_DATE_REGLEE"), QDate(2023, 12, 1)}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("T")},
            {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("T")}, {QStringLiteral("DF_MONTANT"), 25.0}},
        {{QStringLiteral("DF_FRAIS_PORT"), 7.0}, {QStringLiteral("DF_TYPE_TVA_PORT"), QStringLiteral("03")}});
    sql(QStringLiteral("UPDATE LIGNE_DF SET ID_EXERCICE = 2, SERV_PERS = 'T' WHERE DF_NUM = 'FA-2023-00004' AND DF_LIG = 2"));
    // Both lines join their header in year 2; the year 1 read on the copied lines can then only
    // come from the copy.
    sql(QStringLiteral("UPDATE LIGNE_DF SET ID_EXERCICE = 2 WHERE DF_NUM = 'FA-2023-00004'"));
    inserer(QStringLiteral("INTERVENTIONS"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("FA-2023-00004")}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")},
            {QStringLiteral("DF_LIG"), 2}, {QStringLiteral("INT_CODE"), QStringLiteral("INT01")}, {QStringLiteral("INT_DUREE"), 1.5}});
    // The reply to the confirmation question, given in advance because that question comes up
    // inside the click on BtnOk.
    messages.answer(true);
    surEcran([this](TFrmSelDupliDoc* f) {
        // The proposed period goes back three months only, so the whole of 2023 is typed for an
        // invoice of November 2023 to be found.
        periode(f, QStringLiteral("01/01/2023"), QStringLiteral("31/12/2023"));
        ClickButton(f, QStringLiteral("BtnNouveau"));
        // A fatal check, so that a wrong list ends the action here and no copy is started from
        // another row.
        ASSERT_EQ(numeros(f), QStringList{QStringLiteral("FA-2023-00004")});
        EXPECT_EQ(f->DbgListe->model()->index(0, 2).data().toString(), QStringLiteral("Facture"));
        EXPECT_EQ(f->DbgListe->model()->index(0, 4).data().toString(), QStringLiteral("25,00"));
        EXPECT_TRUE(f->BtnOk->isEnabled());
        dateCopie(QStringLiteral("12/03/2026"));
        ClickButton(f, QStringLiteral("BtnOk"));
        // A successful copy does not close the screen: the user can go on to duplicate another
        // document.
        EXPECT_TRUE(f->isVisible());
        // The list is not searched again.
        EXPECT_EQ(numeros(f), QStringList{QStringLiteral("FA-2023-00004")});
        EXPECT_EQ(documents(), 2);
    });
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Etes vous certain de vouloir dupliquer la facture N° FA-2023-00004 ?")});
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Votre document a été dupliqué avec succès")});
    // The row is read as one text with its columns parted by blanks and a null shown as a dash.
    // The copy takes year 1 and the typed date, its four flags are back to F and its two dates are
    // empty. The customer is kept, and the comment names the source.
    EXPECT_EQ(lignes(QStringLiteral("SELECT ID_EXERCICE, CAST(DF_DATE AS DATE), DF_VALIDE, DF_DATE_VALID, DF_REGLEE, DF_DATE_REGLEE, DF_ANNULEE, "
                                    "TRANSFERT_COMPTA, CLI_RAISOC, DF_COM FROM FACTDEV WHERE DF_NUM = 'FA-2026-00001' AND DF_TYPE = 'FA'")),
        QStringList{QStringLiteral("1 12/03/2026 F - F - F F Durand  [Duplication Facture N°FA-2023-00004]")});
    // Line numbers, quantities and the flag come from the source, while the year becomes 1.
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_LIG, ID_EXERCICE, ART_QTE, SERV_PERS FROM LIGNE_DF WHERE DF_NUM = 'FA-2026-00001' ORDER BY DF_LIG")),
        (QStringList{QStringLiteral("1 1 2 F"), QStringLiteral("2 1 1 T")}));
    // The cast makes the stored 7.0 read as a plain 7 in the compared text.
    EXPECT_EQ(lignes(QStringLiteral("SELECT CAST(DF_FRAIS_PORT AS INTEGER), DF_TYPE_TVA_PORT FROM FACTOPT WHERE DF_NUM = 'FA-2026-00001'")),
        QStringList{QStringLiteral("7 03")});
    EXPECT_EQ(
        lignes(QStringLiteral("SELECT DF_LIG, INT_CODE FROM INTERVENTIONS WHERE DF_NUM = 'FA-2026-00001'")), QStringList{QStringLiteral("2 INT01")});
    // The source is as it was.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT DF_VALIDE || DF_REGLEE || DF_ANNULEE FROM FACTDEV WHERE DF_NUM = 'FA-2023-00004'")), QStringLiteral("TTT"));
    EXPECT_TRUE(DonneesModifiees);
}

TEST_F(DuplicationLot, ADeclinedQuestionACancelledDateOrNumberWritesNothing)
{
    // Dated on the fixture's day, so the proposed period finds it and no case has to type dates.
    piece(QStringLiteral("FA-2026-00001"), "FA", Jour);
    // Each case goes one step further along question, date and number before giving up. Only the
    // last one ends with a message, for the missing number; the first two stop silently.
    const struct {
        const char* nom;
        bool oui;
        std::function<void()> dialogues;
        QStringList infos;
    } cas[] = {
        {"question declined", false, [] {}, {}},
        {"date cancelled", true,
            [] { OnNextModal(QStringLiteral("FrmSelectionDateFact"), [](QWidget* f) { ClickButton(f, QStringLiteral("BtnAnnuler")); }); }, {}},
        {"number cancelled", true,
            [] {
                // Numbering by hand is what makes the number dialog follow the date. The flag is
                // raised only once the screen is open and stays up until TearDown.
                WSaisieManuelleFA = true;
                dateCopie(QStringLiteral("11/03/2026"));
                OnNextModal(QStringLiteral("FrmNumFact"), [](QWidget* f) { ClickButton(f, QStringLiteral("BtnAnnuler")); });
            },
            {QStringLiteral("Le document n'a pas été dupliqué, vous n'avez pas saisi de numéro")}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        messages.clear();
        messages.answer(c.oui);
        surEcran([&](TFrmSelDupliDoc* f) {
            ClickButton(f, QStringLiteral("BtnNouveau"));
            // Queued here and not before surEcran, because the step for the screen itself has to
            // come first.
            c.dialogues();
            ClickButton(f, QStringLiteral("BtnOk"));
        });
        // The question is asked once in each case, including the one where the answer is no.
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk).size(), 1);
        EXPECT_EQ(messages.textsOf(Kind::Info), c.infos);
        EXPECT_EQ(documents(), 1);
    }
}

TEST_F(DuplicationLot, AFailingCopyLeavesNothingBehindAndTheScreenOpen)
{
    // Given no options, so this quote has no FACTOPT row of its own and the count at the end sees
    // only what the copy might leave.
    piece(QStringLiteral("DV-1"), "DV", Jour);
    // Lines left under the number the copy takes: its header goes in, its lines cannot.
    inserer(QStringLiteral("LIGNE_DF"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("DV-2026-00001")}, {QStringLiteral("DF_TYPE"), QStringLiteral("DV")},
            {QStringLiteral("DF_LIG"), 1}, {QStringLiteral("ID_EXERCICE"), 1}});
    messages.answer(true);
    surEcran([this](TFrmSelDupliDoc* f) {
        ClickButton(f, QStringLiteral("BtnNouveau"));
        dateCopie(QStringLiteral("11/03/2026"));
        ClickButton(f, QStringLiteral("BtnOk"));
        EXPECT_TRUE(f->isVisible());
        // The header had gone in before the lines failed, so a count of 1 means it was taken back
        // with them.
        EXPECT_EQ(documents(), 1);
    });
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM FACTOPT")).toInt(), 0);
}

TEST_F(DuplicationLot, TheSearchKeepsTheKindsThePeriodTheBeginningsAndTheEntity)
{
    // The days are chosen around the period ends: 11 and 12 March lie one and two days after the
    // first case's end, and FX-0001 on 28 February falls just before March.
    piece(QStringLiteral("FA-2026-00001"), "FA", QDate(2026, 3, 1), QStringLiteral("L'Atelier"));
    piece(QStringLiteral("FA-2026-00002"), "FA", QDate(2026, 3, 11), QStringLiteral("Durand"));
    piece(QStringLiteral("FA-2026-00003"), "FA", QDate(2026, 3, 12), QStringLiteral("Durand"));
    piece(QStringLiteral("DV-2026-00001"), "DV", QDate(2026, 3, 2), QStringLiteral("Martin"));
    piece(QStringLiteral("BC-2026-00001"), "BC", QDate(2026, 3, 2), QStringLiteral("Martin"));
    // This document and the CO one lie inside each period tried and end in 0001, yet appear in no
    // expected list: the screen does not offer their kinds.
    piece(QStringLiteral("AV-2026-00001"), "AV", QDate(2026, 3, 2));
    piece(QStringLiteral("CO-2026-00001"), "CO", QDate(2026, 3, 2));
    piece(QStringLiteral("FX-0001"), "FA", QDate(2026, 2, 28));
    // An empty text means no filter, and the filters add up: FA-2026-0000 with Dur drops the
    // invoice of L'Atelier. Number and name match from their beginning, so F_- finds both FA- and
    // FX-, while a leading % finds 0001 further on. The name is case-sensitive, as l'at shows.
    // Results are expected in order of number, not of date.
    const struct {
        const char* debut;
        const char* fin;
        const char* genre;
        const char* numero;
        const char* nom;
        QStringList trouves;
    } cas[] = {
        // The day after the end is listed, two days after is not.
        {"01/03/2026", "10/03/2026", "", "", "", {"BC-2026-00001", "DV-2026-00001", "FA-2026-00001", "FA-2026-00002"}},
        {"01/03/2026", "11/03/2026", "Facture", "", "", {"FA-2026-00001", "FA-2026-00002", "FA-2026-00003"}},
        {"01/02/2026", "31/03/2026", "Rarod", "", "", {"DV-2026-00001"}},
        {"01/02/2026", "31/03/2026", "Bon de commande", "", "", {"BC-2026-00001"}},
        {"01/02/2026", "31/03/2026", "", "FA-2026-0000", "Dur", {"FA-2026-00002", "FA-2026-00003"}},
        // A typed wildcard keeps its meaning; an apostrophe is a plain character.
        {"01/02/2026", "31/03/2026", "", "F_-", "", {"FA-2026-00001", "FA-2026-00002", "FA-2026-00003", "FX-0001"}},
        {"01/02/2026", "31/03/2026", "", "%0001", "", {"BC-2026-00001", "DV-2026-00001", "FA-2026-00001", "FX-0001"}},
        {"01/02/2026", "31/03/2026", "", "", "L'At", {"FA-2026-00001"}},
        {"01/02/2026", "31/03/2026", "", "", "l'at", {}},
    };
    // One screen serves the whole table, so each search also has to replace the result of the one
    // before.
    surEcran([&](TFrmSelDupliDoc* f) {
        for (const auto& c : cas) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4")
                             .arg(QLatin1String(c.fin), QString::fromUtf8(c.genre), QLatin1String(c.numero), QLatin1String(c.nom))
                             .toStdString());
            periode(f, QLatin1String(c.debut), QLatin1String(c.fin));
            // For an empty kind, findText gives a blank entry, or -1 if there is none, which
            // leaves nothing selected. Either way the kind chosen by the case before is dropped.
            f->CbxRechDoc->setCurrentIndex(f->CbxRechDoc->findText(QString::fromUtf8(c.genre)));
            TypeText(f, QStringLiteral("EdRechNum"), QLatin1String(c.numero));
            TypeText(f, QStringLiteral("EdRechRaisoc"), QLatin1String(c.nom));
            ClickButton(f, QStringLiteral("BtnNouveau"));
            EXPECT_EQ(numeros(f), c.trouves);
            // The button follows the result in both directions; the last case finds nothing and
            // disables it again.
            EXPECT_EQ(f->BtnOk->isEnabled(), !c.trouves.isEmpty());
        }
    });
    // A search without result is not an error: the empty list is the only sign of it.
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(DuplicationLot, AnEntityWithAnApostropheFiltersItsDocuments)
{
    // Set before the screen opens, since the entity field is expected to be there from the start.
    ParamGeneraux->SetMultiEntites(true);
    // The apostrophe is the point of the test. Pasted as it is between the quotes of a query, this
    // name would end the string after "Brenvo d".
    inserer(QStringLiteral("ENTITE"), {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Brenvo d'Or")}});
    piece(QStringLiteral("FA-2026-00001"), "FA", Jour);
    piece(QStringLiteral("FA-2026-00002"), "FA", Jour);
    sql(QStringLiteral("UPDATE FACTDEV SET ENTITE_RAISOC = 'Brenvo d''Or' WHERE DF_NUM = 'FA-2026-00002'"));
    surEcran([](TFrmSelDupliDoc* f) {
        EXPECT_TRUE(f->EdEntite->isVisibleTo(f));
        ClickButton(f, QStringLiteral("BtnNouveau"));
        // With no entity chosen yet, the document without one and the document with one are both
        // listed.
        EXPECT_EQ(numeros(f).size(), 2);
        // A change of entity searches again.
        f->EdEntite->setCurrentIndex(f->EdEntite->findText(QStringLiteral("Brenvo d'Or")));
        EXPECT_EQ(numeros(f), QStringList{QStringLiteral("FA-2026-00002")});
    });
}

TEST_F(DuplicationLot, AMissingOrReversedPeriodIsRefusedWithTheFieldToCorrect)
{
    // A lone blank counts as a missing date, like an empty field. In the reversed period both
    // dates are valid, and the focus goes to the start date.
    const struct {
        const char* debut;
        const char* fin;
        QString message;
        const char* focus;
    } cas[] = {
        {"", "11/03/2026", QStringLiteral("La date de début de période est obligatoire, veuillez vérifier votre saisie"), "EdDateDebut"},
        {"01/03/2026", " ", QStringLiteral("La date de fin de période est obligatoire, veuillez vérifier votre saisie"), "EdDateFin"},
        {"05/03/2026", "04/03/2026", QStringLiteral("La date de fin est antérieure à la date de début, veuillez vérifier votre saisie"),
            "EdDateDebut"},
    };
    // Without a document in the database, the empty grid checked below would prove nothing.
    piece(QStringLiteral("FA-2026-00001"), "FA", Jour);
    surEcran([&](TFrmSelDupliDoc* f) {
        for (const auto& c : cas) {
            SCOPED_TRACE(c.focus);
            messages.clear();
            periode(f, QLatin1String(c.debut), QLatin1String(c.fin));
            ClickButton(f, QStringLiteral("BtnNouveau"));
            EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.message});
            // Asking the screen for its focus widget works even when its window is not the active
            // one, where the application-wide focus could be null.
            EXPECT_EQ(f->focusWidget() ? f->focusWidget()->objectName() : QString(), QLatin1String(c.focus));
            EXPECT_TRUE(numeros(f).isEmpty());
        }
    });
}

TEST_F(DuplicationLot, TheMenuRefusesWhileNoFiscalYearExists)
{
    // The current year's ID and the table are cleared together, so no trace of a year is left for
    // the menu to go by.
    IdExerciceCourant = 0;
    sql(QStringLiteral("DELETE FROM EXERCICES"));
    // Called directly and not through surEcran, because no screen is expected and a queued step
    // would never be used.
    OuvrirDuplicationDocuments();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Aucun exercice ouvert - <B>Duplication de factures impossible</B>")});
}

} // namespace
