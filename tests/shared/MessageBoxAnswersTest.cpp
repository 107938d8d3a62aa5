// The routines shown as the real boxes, answered the ways a user can: a button, Enter, Escape or
// the title bar's close button.
#include "HtmlLabel.h"
#include "MessagesFenetres.h"
#include "ModalDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Click values are positions in the list ButtonsOf gives for the box, not button names, so one
// gesture can drive boxes whose buttons are named differently.
enum class Gesture { ClickFirst, ClickSecond, ClickThird, Enter, EnterOnSecond, Escape, TitleBarClose };

// These texts end up in failure output and, with spaces replaced by CaseName, in test names, so
// two gestures must not share a text.
const char* Name(Gesture g)
{
    switch (g) {
    case Gesture::ClickFirst:
        return "click first";
    case Gesture::ClickSecond:
        return "click second";
    case Gesture::ClickThird:
        return "click third";
    case Gesture::Enter:
        return "Enter";
    case Gesture::EnterOnSecond:
        return "Enter on second";
    case Gesture::Escape:
        return "Escape";
    case Gesture::TitleBarClose:
        return "title bar";
    }
    return "";
}

// The buttons of a box from left to right.
const QStringList& ButtonsOf(QWidget* modal)
{
    // The lists are static because the function returns a reference to one of them, which Perform
    // goes on using after the call.
    static const QStringList question = {QStringLiteral("BtnOui"), QStringLiteral("BtnNon"), QStringLiteral("BtnAnnuler")};
    static const QStringList info = {QStringLiteral("BtnOK")};
    static const QStringList addOnConfirmation = {QStringLiteral("BtnSauvegarder"), QStringLiteral("BtnAnnuler")};
    // The box is recognised by a button name found in one list only. BtnAnnuler cannot serve for
    // this, as it is in two lists. A box with neither BtnOK nor BtnSauvegarder is taken for a
    // question.
    if (modal->findChild<QAbstractButton*>(QStringLiteral("BtnOK")))
        return info;
    if (modal->findChild<QAbstractButton*>(QStringLiteral("BtnSauvegarder")))
        return addOnConfirmation;
    return question;
}

// The box must have the button a click asks for: at() needs an index inside the list, so an
// information box, with its single entry, takes ClickFirst but not ClickSecond or ClickThird.
void Perform(QWidget* modal, Gesture g)
{
    const QStringList& buttons = ButtonsOf(modal);
    switch (g) {
    case Gesture::ClickFirst:
        ClickButton(modal, buttons.at(0));
        break;
    case Gesture::ClickSecond:
        ClickButton(modal, buttons.at(1));
        break;
    case Gesture::ClickThird:
        ClickButton(modal, buttons.at(2));
        break;
    case Gesture::Enter:
        PressKey(modal, Qt::Key_Return);
        break;
    case Gesture::EnterOnSecond:
        // Focus has to move before the key is sent, because PressKey looks up the focused widget
        // at the moment it is called.
        modal->findChild<QWidget*>(buttons.at(1))->setFocus();
        PressKey(modal, Qt::Key_Return);
        break;
    case Gesture::Escape:
        PressKey(modal, Qt::Key_Escape);
        break;
    case Gesture::TitleBarClose:
        // close() sends the box a close event, as the title bar button does, so it works even on a
        // box that shows no such button.
        modal->close();
        break;
    }
}

struct Case {
    Programme programme;
    Gesture gesture;
    bool expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Case; without it a
// failing parameter is printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << Name(c.gesture);
}

// Builds the suffix of the test name: Complement with EnterOnSecond gives
// "Complement_Enter_on_second". GoogleTest wants these names unique within a suite, so a table may
// hold each pair of program and gesture once only.
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    std::string name = std::string(info.param.programme == Programme::Principal ? "Principal_" : "Complement_") + Name(info.param.gesture);
    // GoogleTest rejects parameter names that contain spaces.
    for (char& c : name)
        if (c == ' ')
            c = '_';
    return name;
}

// Scope guard around one test: the destructor clears the message handler even when an ASSERT
// leaves the test early, so the program chosen here does not carry over into the next test.
class Boxes {
public:
    explicit Boxes(Programme programme) { InstallerMessagesApplication(programme); }
    ~Boxes() { SetMessageHandler(nullptr); }
};

class InformationAnswers : public testing::TestWithParam<Case> { };

TEST_P(InformationAnswers, OkOnlyByTheButtonOrEnter)
{
    const Case c = GetParam();
    Boxes boxes(c.programme);
    QString caption;
    QString shown;
    // The action is queued before the box is opened, since the call that opens it returns only
    // once the box is answered. The action therefore runs during that call, while the locals
    // captured by reference are still alive.
    OnNextModal([&](QWidget* modal) {
        caption = modal->windowTitle();
        // Title and text are read before the gesture, which closes the box and may destroy its
        // widgets.
        shown = modal->findChild<QLabel*>(QStringLiteral("LblMessage"))->text();
        Perform(modal, c.gesture);
    });
    EXPECT_EQ(MessageDlgInfo(QStringLiteral("Le champ <B>Code</B> est obligatoire")), c.expected);
    EXPECT_EQ(caption, QStringLiteral("Information"));
    EXPECT_TRUE(shown.contains(QStringLiteral("<B>Code</B>")));
}

// Uses the same table as the information box, but the error box names its text label HTMLabel1, so
// the label is checked under that name.
TEST_P(InformationAnswers, ErrorBoxAnswersTheSame)
{
    const Case c = GetParam();
    Boxes boxes(c.programme);
    QString caption;
    OnNextModal([&](QWidget* modal) {
        caption = modal->windowTitle();
        EXPECT_NE(modal->findChild<QLabel*>(QStringLiteral("HTMLabel1")), nullptr);
        Perform(modal, c.gesture);
    });
    EXPECT_EQ(MessageDlgErreur(QStringLiteral("Aucun enregistrement ne peut être modifié")), c.expected);
    EXPECT_EQ(caption, QStringLiteral("Erreur"));
}

// The button and Enter give true, Escape and the title bar give false. The main program is run
// with the button and the title bar only.
INSTANTIATE_TEST_SUITE_P(Table, InformationAnswers,
    testing::Values(Case{Programme::Complement, Gesture::ClickFirst, true}, Case{Programme::Complement, Gesture::Enter, true},
        Case{Programme::Complement, Gesture::Escape, false}, Case{Programme::Complement, Gesture::TitleBarClose, false},
        Case{Programme::Principal, Gesture::ClickFirst, true}, Case{Programme::Principal, Gesture::TitleBarClose, false}),
    CaseName);

class QuestionAnswers : public testing::TestWithParam<Case> { };

TEST_P(QuestionAnswers, TrueOnlyForTheFirstButton)
{
    const Case c = GetParam();
    Boxes boxes(c.programme);
    OnNextModal([&](QWidget* modal) { Perform(modal, c.gesture); });
    EXPECT_EQ(MessageDlgInfoAsk(QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?")), c.expected);
}

// Clicks go by position here: in the add-on the first button is BtnSauvegarder, in the main
// program it is BtnOui, and ButtonsOf chooses the list from the box that came up.
TEST_P(QuestionAnswers, VatConfirmationAnswersTheSame)
{
    const Case c = GetParam();
    Boxes boxes(c.programme);
    OnNextModal([&](QWidget* modal) { Perform(modal, c.gesture); });
    EXPECT_EQ(MessageConfValidationTVA(), c.expected);
}

// EnterOnSecond expects true: in the add-on, Enter gives the first button's answer even while the
// second one has the focus. Every other way out except the first button and plain Enter gives
// false.
INSTANTIATE_TEST_SUITE_P(Table, QuestionAnswers,
    testing::Values(Case{Programme::Complement, Gesture::ClickFirst, true}, Case{Programme::Complement, Gesture::ClickSecond, false},
        Case{Programme::Complement, Gesture::Enter, true}, Case{Programme::Complement, Gesture::EnterOnSecond, true},
        Case{Programme::Complement, Gesture::Escape, false}, Case{Programme::Complement, Gesture::TitleBarClose, false},
        Case{Programme::Principal, Gesture::ClickFirst, true}, Case{Programme::Principal, Gesture::ClickSecond, false},
        Case{Programme::Principal, Gesture::Enter, true}, Case{Programme::Principal, Gesture::Escape, false},
        Case{Programme::Principal, Gesture::TitleBarClose, false}),
    CaseName);

// Names without a button are skipped, so the length of the result also tells how many of the three
// exist: two for a question, three for the three-button box. The order is left to right, and
// hidden buttons would be listed too.
QStringList Captions(QWidget* modal)
{
    QStringList captions;
    for (const QString& name : {QStringLiteral("BtnOui"), QStringLiteral("BtnNon"), QStringLiteral("BtnAnnuler")})
        if (auto* button = modal->findChild<QAbstractButton*>(name))
            captions << button->text();
    return captions;
}

TEST(QuestionBox, EmptyCaptionsShowOuiAndNon)
{
    Boxes boxes(Programme::Complement);
    QStringList captions;
    QString title;
    OnNextModal([&](QWidget* modal) {
        captions = Captions(modal);
        title = modal->windowTitle();
        modal->close();
    });
    // The answer is ignored; the call is made only to bring the box up with null captions.
    MessageDlgInfoAsk(QStringLiteral("Supprimer ?"), QString(), QString(), QString());
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Oui"), QStringLiteral("Non")}));
    EXPECT_EQ(title, QStringLiteral("Confirmation"));
}

TEST(QuestionBox, PlanningCaptionsAnswerTrueOnlyForTheFirst)
{
    Boxes boxes(Programme::Complement);
    const QString first = QStringLiteral("Ce rendez-vous");
    const QString second = QStringLiteral("Tous les rendez-vous");
    // Each pass arms OnNextModal again, because one call serves a single box.
    for (const auto& [gesture, expected] : {std::pair{Gesture::ClickFirst, true}, std::pair{Gesture::ClickSecond, false}}) {
        QStringList captions;
        // The init capture copies the value, since C++17 does not let a lambda capture a
        // structured binding directly.
        OnNextModal([&, gesture = gesture](QWidget* modal) {
            captions = Captions(modal);
            Perform(modal, gesture);
        });
        EXPECT_EQ(MessageDlgInfoAsk(QStringLiteral("Modifier"), QStringLiteral("la série ?"), first, second), expected) << Name(gesture);
        EXPECT_EQ(captions, (QStringList{first, second}));
    }
}

// Passes the same captions as the add-on test above, but the main program is expected to ignore
// them and keep its fixed pair.
TEST(QuestionBox, MainProgramAlwaysShowsOuiAndNon)
{
    Boxes boxes(Programme::Principal);
    QStringList captions;
    OnNextModal([&](QWidget* modal) {
        captions = Captions(modal);
        modal->close();
    });
    MessageDlgInfoAsk(
        QStringLiteral("Modifier"), QStringLiteral("la série ?"), QStringLiteral("Ce rendez-vous"), QStringLiteral("Tous les rendez-vous"));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Oui"), QStringLiteral("Non")}));
}

// The answer is a number here: 0 for the first button, 1 for the second, 2 for the third and for
// leaving by Escape or the title bar.
struct ThreeCase {
    Programme programme;
    Gesture gesture;
    int expected;
};

void PrintTo(const ThreeCase& c, std::ostream* os)
{
    *os << Name(c.gesture);
}

class ThreeButtonAnswers : public testing::TestWithParam<ThreeCase> { };

TEST_P(ThreeButtonAnswers, AnswerIsReturnedAndKeptInChoix)
{
    const ThreeCase c = GetParam();
    Boxes boxes(c.programme);
    QStringList captions;
    Qt::WindowFlags flags;
    OnNextModal([&](QWidget* modal) {
        captions = Captions(modal);
        flags = modal->windowFlags();
        Perform(modal, c.gesture);
    });
    // Choix is a global that outlives each case. Starting from -1, which no row expects, proves
    // that this call wrote it; otherwise a value left by an earlier case could pass.
    Choix = -1;
    EXPECT_EQ(MessageDlgInfoAsk_3Btn(QStringLiteral("Supprimer"), QStringLiteral("la série ou ce rendez-vous ?"), QStringLiteral("La série"),
                  QStringLiteral("Ce rendez-vous")),
        c.expected);
    EXPECT_EQ(Choix, c.expected);
    // The call takes captions for the first two buttons only; the third keeps its own text.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("La série"), QStringLiteral("Ce rendez-vous"), QStringLiteral("Abandonner")}));
    // The box offers no close button in its title bar, yet the TitleBarClose row still applies
    // because close() does not depend on that flag, and it must answer 2.
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
}

INSTANTIATE_TEST_SUITE_P(Table, ThreeButtonAnswers,
    testing::Values(ThreeCase{Programme::Complement, Gesture::ClickFirst, 0}, ThreeCase{Programme::Complement, Gesture::ClickSecond, 1},
        ThreeCase{Programme::Complement, Gesture::ClickThird, 2}, ThreeCase{Programme::Complement, Gesture::Enter, 0},
        ThreeCase{Programme::Complement, Gesture::Escape, 2}, ThreeCase{Programme::Complement, Gesture::TitleBarClose, 2},
        ThreeCase{Programme::Principal, Gesture::ClickSecond, 1}),
    [](const testing::TestParamInfo<ThreeCase>& info) {
        // Borrows CaseName by wrapping the values in a Case. The false is a filler, as CaseName
        // reads only the program and the gesture.
        return CaseName(testing::TestParamInfo<Case>({info.param.programme, info.param.gesture, false}, info.index));
    });

TEST(ThreeButtonBox, EmptyCaptionsShowOuiNonAbandonner)
{
    Boxes boxes(Programme::Complement);
    QStringList captions;
    OnNextModal([&](QWidget* modal) {
        captions = Captions(modal);
        ClickButton(modal, QStringLiteral("BtnAnnuler"));
    });
    MessageDlgInfoAsk_3Btn(QStringLiteral("Continuer ?"), QString(), QString(), QString());
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("Abandonner")}));
}

TEST(VatConfirmation, AddOnShowsItsTitleTextsAndActions)
{
    Boxes boxes(Programme::Complement);
    QString caption, title, heading, text, yes, no;
    // Everything is copied into locals while the box is up, and the expectations run after the
    // call has returned, when its widgets may be gone.
    OnNextModal([&](QWidget* modal) {
        caption = modal->windowTitle();
        title = modal->findChild<QLabel*>(QStringLiteral("lblTitle"))->text();
        heading = modal->findChild<QLabel*>(QStringLiteral("LblTitreMessage"))->text();
        text = modal->findChild<QLabel*>(QStringLiteral("LblMessage"))->text();
        yes = modal->findChild<QAbstractButton*>(QStringLiteral("BtnSauvegarder"))->text();
        no = modal->findChild<QAbstractButton*>(QStringLiteral("BtnAnnuler"))->text();
        modal->close();
    });
    MessageConfValidationTVA();
    EXPECT_EQ(caption, QStringLiteral("Question ?"));
    EXPECT_EQ(title, QStringLiteral("Question ?"));
    EXPECT_EQ(heading, QStringLiteral("Vous confirmez ?"));
    // Only the beginning and the end of the text are compared; a change in the middle would not be
    // noticed here.
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("La validation de la facture peut avoir un effet sur une déclaration de TVA que vous avez déjà effectuée. ")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("période de TVA courante. <BR><BR>Voulez-vous continuer ?")));
    EXPECT_EQ(yes, QStringLiteral("OUI"));
    EXPECT_EQ(no, QStringLiteral("NON"));
}

TEST(VatConfirmation, MainProgramShowsAPlainBox)
{
    Boxes boxes(Programme::Principal);
    QString caption, text;
    QStringList captions;
    OnNextModal([&](QWidget* modal) {
        caption = modal->windowTitle();
        // The label is looked up as an HtmlLabel because the comparison covers the markup too,
        // which Html() returns.
        text = modal->findChild<HtmlLabel*>(QStringLiteral("LblMessage"))->Html();
        captions = Captions(modal);
        modal->close();
    });
    MessageConfValidationTVA();
    EXPECT_EQ(caption, QStringLiteral("Veuillez confirmer"));
    EXPECT_EQ(text,
        QStringLiteral("<B><FONT size=\"13\">Vous confirmez ?</FONT></B><BR><BR> La validation de la facture peut avoir un effet sur une "
                       "déclaration de TVA que vous avez déjà effectuée. Si tel est le cas, le montant de la TVA pour cette opération "
                       "sera reportée dans la période de TVA courante. Voulez-vous continuer ?"));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Oui"), QStringLiteral("Non")}));
}

TEST(PlainMessage, ShowsTheTextAsWrittenUntilOk)
{
    Boxes boxes(Programme::Principal);
    QString shown;
    OnNextModal([&](QWidget* modal) {
        // The label is searched by its text instead of by name. If none holds exactly this string,
        // with the angle brackets kept as characters, shown stays empty and the check below fails.
        for (const QLabel* label : modal->findChildren<QLabel*>())
            if (label->text() == QStringLiteral("Fichier <absent>"))
                shown = label->text();
        PressKey(modal, Qt::Key_Return);
    });
    ShowMessage(QStringLiteral("Fichier <absent>"));
    EXPECT_EQ(shown, QStringLiteral("Fichier <absent>"));
}

TEST(MessageBoxes, EachCallDestroysItsBox)
{
    Boxes boxes(Programme::Complement);
    OnNextModal([](QWidget* modal) { modal->close(); });
    MessageDlgInfo(QStringLiteral("Une fois"));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // topLevelWidgets() also lists hidden windows, so a box that was closed but not deleted is
    // caught here, which the check on the active modal widget alone would miss.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QDialog*>(w), nullptr) << w->metaObject()->className();
}

} // namespace
