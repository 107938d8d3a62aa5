// The number and date of a document typed by hand in the add-on's two dialogs, as the user types
// them.

#include "ChampDate.h"
#include "ComplementFixture.h"
#include "FNumFactComplement.h"
#include "FSelectionDateFactComplement.h"
#include "Horloge.h"
#include "ModalDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Drives the two modal dialogs that ask for a document's number and date, and checks both what
// they show and what they return. Each dialog call blocks until its window closes, so a test first
// registers with OnNextModal the steps to play inside the window, then makes the call. Those steps
// must end by closing the dialog. This fixture fills the database with one taken number for each
// kind of document; DateSaisie, further down, fixes the program's clock instead.
struct NumeroSaisi : ComplementFixture {
    void SetUp() override
    {
        ComplementFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this test
        // the inserts would run on a database that may not be ready.
        if (HasFatalFailure())
            return;
        // Only the first entry names std::pair: it gives the list its element type, and the plain
        // braces after it are converted to that type.
        for (const auto& [numero, type] :
            {std::pair{"FA-2024-00012", "FA"}, {"DV-2024-00001", "DV"}, {"AV-2024-00003", "AV"}, {"BC-2024-00004", "BC"}, {"AA-2024-00005", "AA"}})
            sql(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE) VALUES (:N, :T, 1)"),
                {{QStringLiteral("N"), QString::fromLatin1(numero)}, {QStringLiteral("T"), QString::fromLatin1(type)}});
        // Deposits and supplier orders have tables of their own, so the dialog has to look beyond
        // FACTDEV to find these two numbers taken.
        sql(QStringLiteral("INSERT INTO FACTACT (DF_NUM, ID_EXERCICE) VALUES ('AC-2024-00002', 1)"));
        sql(QStringLiteral("INSERT INTO FOU_BDC (DF_NUM) VALUES ('CF-2024-00001')"));
    }
};

// Each refused entry must leave the dialog open with the focus back in the number field and
// exactly one error shown. Escape then closes it, and the call returns an empty number.
TEST_F(NumeroSaisi, ANumberIsRefusedWhileBlankTakenOrHoldingASlash)
{
    struct Cas {
        const char* tape;
        const char* refus;
    };
    const Cas cas[] = {
        {"", "Saisie obligatoire"},
        {"   ", "Saisie obligatoire"},
        {"FA-2024-00012", "Ce numéro de facture existe déjà"},
        {"DV-2024-00001", "Ce numéro de devis existe déjà"},
        {"AV-2024-00003", "Ce numéro d'avoir existe déjà"},
        {"BC-2024-00004", "Ce numéro de bon de commande existe déjà"},
        {"AA-2024-00005", "Ce numéro d'avoir d'acompte existe déjà"},
        // Whatever the kind asked, a number a deposit or a supplier order has is refused too.
        {"AC-2024-00002", "Ce N° de la facture d'acompte existe déjà"},
        {"CF-2024-00001", "Ce N° de la commande fournisseur existe déjà"},
        {"2024/12", "La saisie des caractères '/' ou '\\' est interdite"},
        {"2024\\12", "La saisie des caractères '/' ou '\\' est interdite"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.tape);
        // The messages pile up across the loop; clearing them lets the comparison below see this
        // case's error alone.
        messages.clear();
        // Starts false so that the case also fails if the dialog never opens and the steps never
        // run.
        bool resteOuverte = false;
        OnNextModal(QStringLiteral("FrmNumFact"), [&](QWidget* w) {
            TypeText(w, QStringLiteral("EdNumero"), QString::fromUtf8(c.tape));
            ClickMenuItem(w, QStringLiteral("SAUVEGARDER"));
            resteOuverte = w->isVisible();
            EXPECT_EQ(w->focusWidget(), Control<QLineEdit>(w, QStringLiteral("EdNumero")));
            PressKey(w, Qt::Key_Escape);
        });
        // The kind asked is AV in every case, so the wording of a refusal comes from the document
        // that already holds the number: FA-2024-00012 is reported as a facture.
        EXPECT_EQ(Complement::SaisieNumFact(QStringLiteral("AV")), QString());
        EXPECT_TRUE(resteOuverte);
        EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{QString::fromUtf8(c.refus)});
    }
}

TEST_F(NumeroSaisi, AFreeNumberIsGivenAsTypedUpToFifteenCharacters)
{
    OnNextModal(QStringLiteral("FrmNumFact"), [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Saisie du numéro de la facture d'avoir"));
        EXPECT_EQ(Control<QLabel>(w, QStringLiteral("lblTitle"))->text(), QStringLiteral("Saisir le numéro de la facture d'avoir"));
        // Sixteen characters are typed; the field keeps the first fifteen, so the final X is lost.
        TypeText(w, QStringLiteral("EdNumero"), QStringLiteral("AV-2024-0000123X"));
        EXPECT_EQ(Control<QLineEdit>(w, QStringLiteral("EdNumero"))->text(), QStringLiteral("AV-2024-0000123"));
        ClickMenuItem(w, QStringLiteral("SAUVEGARDER"));
    });
    EXPECT_EQ(Complement::SaisieNumFact(QStringLiteral("AV")), QStringLiteral("AV-2024-0000123"));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(NumeroSaisi, LeavingTheDialogGivesNoNumber)
{
    // Escape and Ctrl+M both leave the dialog.
    for (const auto touche : {Qt::Key_Escape, Qt::Key_M}) {
        OnNextModal(QStringLiteral("FrmNumFact"), [touche](QWidget* w) {
            // The shortcut goes to the active window, as the user's keys do: the platform makes
            // the dialog active a moment after it shows, later on a loaded machine.
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            // A free number is typed first, so the empty result comes from leaving and not from a
            // blank field.
            TypeText(w, QStringLiteral("EdNumero"), QStringLiteral("FA-2024-00099"));
            if (touche == Qt::Key_M)
                QTest::keyClick(w->focusWidget(), Qt::Key_M, Qt::ControlModifier);
            else
                PressKey(w, touche);
        });
        EXPECT_EQ(Complement::SaisieNumFact(QStringLiteral("FA")), QString());
    }
}

struct DateSaisie : ComplementFixture {
    void SetUp() override
    {
        ComplementFixture::SetUp();
        // Dates typed without a year are completed from this clock, which makes the expected year
        // 2026 whatever day the tests run.
        HorlogeProgramme = [] { return QDateTime(QDate(2026, 9, 14), QTime(10, 0)); };
    }
    void TearDown() override
    {
        // The clock is shared by the whole program, so it is put back before the next test can
        // read it.
        HorlogeProgramme = nullptr;
        ComplementFixture::TearDown();
    }
    // Types the keys one by one into the date field.
    static void taper(QWidget* champ, const QString& touches)
    {
        for (const QChar c : touches)
            QTest::sendKeyEvent(QTest::Click, champ, Qt::Key(c.unicode()), QString(c), Qt::NoModifier);
    }
};

TEST_F(DateSaisie, TypedDigitsGetTheirSeparatorsAndTheYearStopsAtFourDigits)
{
    QDate date;
    OnNextModal(QStringLiteral("FrmSelectionDateFact"), [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Sélection"));
        EXPECT_EQ(Control<QLabel>(w, QStringLiteral("lblTitle"))->text(), QStringLiteral("Sélection de la date de l'avoir d'acompte"));
        auto* champ = Control<QLineEdit>(w, QStringLiteral("EdDate"));
        EXPECT_EQ(w->focusWidget(), champ);
        taper(champ, QStringLiteral("1205"));
        EXPECT_EQ(champ->text(), QStringLiteral("12/05"));
        // The second separator comes with the first digit of the year: 12/05 then 2 gives 12/05/2,
        // and the final 5 is dropped once 2024 is complete.
        taper(champ, QStringLiteral("20245"));
        EXPECT_EQ(champ->text(), QStringLiteral("12/05/2024"));
        taper(champ, QStringLiteral("x "));
        EXPECT_EQ(champ->text(), QStringLiteral("12/05/2024"));
        PressKey(w, Qt::Key_Return);
    });
    EXPECT_TRUE(Complement::SelectDateFact(date, QStringLiteral("AA")));
    EXPECT_EQ(date, QDate(2024, 5, 12));
}

TEST_F(DateSaisie, LeavingTheFieldCompletesADateOrMarksIt)
{
    struct Cas {
        const char* tape;
        const char* ecrit; // empty: refused
    };
    // A missing year is taken from the clock, with or without a trailing slash, and the year 24
    // becomes 2024. 31/04 is refused because April has 30 days, and 12 because it has no month.
    const Cas cas[] = {
        {"5/6", "05/06/2026"},
        {"12/05/24", "12/05/2024"},
        {"1/2/", "01/02/2026"},
        {"31/04/2024", ""},
        {"12", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.tape);
        QDate date;
        OnNextModal(QStringLiteral("FrmSelectionDateFact"), [&](QWidget* w) {
            // The cast is unchecked: EdDate must really be a TChampDate, the type that gives
            // access to the error tooltip.
            auto* champ = static_cast<TChampDate*>(Control<QLineEdit>(w, QStringLiteral("EdDate")));
            TypeText(champ, QString::fromLatin1(c.tape), AfterTyping::Leave);
            const bool refuse = *c.ecrit == 0;
            // The tooltip's text is the same in all the cases, so only its visibility tells a
            // refused date from an accepted one.
            EXPECT_EQ(champ->ErrorToolTip()->isVisible(), refuse);
            EXPECT_EQ(champ->ErrorToolTip()->text(), QStringLiteral("Date saisie incorrecte"));
            if (refuse) {
                EXPECT_EQ(champ->text(), QString::fromLatin1(c.tape));
                // Validating does not go past a refused date; a click on the field takes the mark away.
                ClickMenuItem(w, QStringLiteral("VALIDER"));
                EXPECT_TRUE(w->isVisible());
                QTest::mouseClick(champ, Qt::LeftButton);
                EXPECT_FALSE(champ->ErrorToolTip()->isVisible());
                PressKey(w, Qt::Key_Escape);
                return;
            }
            EXPECT_EQ(champ->text(), QString::fromLatin1(c.ecrit));
            ClickMenuItem(w, QStringLiteral("VALIDER"));
        });
        EXPECT_EQ(Complement::SelectDateFact(date, QStringLiteral("FA")), *c.ecrit != 0);
        // A refused date leaves the caller's variable null, as it was before the call.
        EXPECT_EQ(date, *c.ecrit ? QDate::fromString(QString::fromLatin1(c.ecrit), QStringLiteral("dd/MM/yyyy")) : QDate());
    }
    // A badly typed date is marked on the field only; no message box appears in any of the cases.
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(DateSaisie, ABlankDateIsRefusedWithTheKindsTextAndCancellingGivesNoDate)
{
    struct Cas {
        const char* genre;
        const char* refus;
    };
    const Cas cas[] = {
        {"AV", "La date de l'avoir est obligatoire, veuillez vérifier votre saisie"},
        {"AA", "La date de l'avoir est obligatoire, veuillez vérifier votre saisie"},
        {"FA", "La date de facture est obligatoire, veuillez vérifier votre saisie"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.genre);
        messages.clear();
        // A valid date that no case types, so the comparison after the call shows that cancelling
        // left the caller's variable untouched.
        const QDate avant(2000, 1, 1);
        QDate date = avant;
        OnNextModal(QStringLiteral("FrmSelectionDateFact"), [](QWidget* w) {
            ClickMenuItem(w, QStringLiteral("VALIDER"));
            EXPECT_TRUE(w->isVisible());
            // Ctrl+A closes the dialog without a date, as the false result below shows.
            QTest::keyClick(w->focusWidget(), Qt::Key_A, Qt::ControlModifier);
        });
        EXPECT_FALSE(Complement::SelectDateFact(date, QString::fromLatin1(c.genre)));
        EXPECT_EQ(date, avant);
        EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{QString::fromUtf8(c.refus)});
    }
}

} // namespace
