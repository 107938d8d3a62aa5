// The add-on's date fields as the user types in them and leaves them, and the colours its buttons
// and switches show.

#include "UClassesEcran.h"

#include "ScriptedMessages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A shown window with the date field under test and a plain line edit beside it, so that focus has
// somewhere to go. Both fields are children of fenetre and are deleted with it, so the raw
// pointers own nothing.
struct ChampDateTest : ::testing::Test {
    void SetUp() override
    {
        auto* disposition = new QVBoxLayout(&fenetre);
        champ = new TChampDate(&fenetre);
        autre = new QLineEdit(&fenetre);
        disposition->addWidget(champ);
        disposition->addWidget(autre);
        fenetre.show();
        // Runs before any focus call; a fatal failure here makes GoogleTest skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
        // QWidget::hasFocus() is true only in the active window, and the leaving test relies on
        // it.
        fenetre.activateWindow();
        champ->setFocus(Qt::OtherFocusReason);
    }
    // The mark is reached through a free function, not the fixture, so one left by a refused date
    // could still show in the next test.
    void TearDown() override { CacherErrorToolTip(); }

    // Sends one key event per character, so the field's own key handling runs, which setText would
    // not trigger.
    void taper(const QString& Texte)
    {
        for (const QChar c : Texte)
            QTest::keyClick(champ, c.toLatin1());
    }
    // Leaves the field for the next one, as a Tab does.
    void quitter(const QString& Texte)
    {
        champ->setText(Texte);
        // After an accepted date the focus is on autre; without this line the next one would move
        // nothing and the field would never be left.
        champ->setFocus(Qt::OtherFocusReason);
        autre->setFocus(Qt::TabFocusReason);
    }

    ScriptedMessages messages;
    QWidget fenetre;
    TChampDate* champ = nullptr;
    QLineEdit* autre = nullptr;
};

TEST_F(ChampDateTest, TypingInsertsTheSeparatorsAndDropsWhatMakesNoDate)
{
    // The slash comes with the digit that follows it, not with the one before: "1a2 " ends as
    // "12", and "1205" has none at its end.
    const struct {
        const char* touches;
        const char* texte;
    } cas[] = {
        {"1205", "12/05"},
        {"12052024", "12/05/2024"},
        {"120520245", "12/05/2024"}, // a fifth digit of the year
        {"5/", "5/"},
        {"/", ""},
        {"1a2 ", "12"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.touches);
        champ->clear();
        taper(QString::fromLatin1(c.touches));
        EXPECT_EQ(champ->text(), QString::fromLatin1(c.texte));
    }
    // Over a selection the key replaces it: "12/05/2024" with "05" selected and 0 typed.
    champ->setText(QStringLiteral("12/05/2024"));
    champ->setSelection(3, 2);
    taper(QStringLiteral("0"));
    // The rest of the text stays as it was, with no separator added or moved.
    EXPECT_EQ(champ->text(), QStringLiteral("12/0/2024"));
}

TEST_F(ChampDateTest, LeavingCompletesTheDateOrShowsTheMarkAndKeepsTheFocus)
{
    const int annee = QDate::currentDate().year();
    // "12/05/24" gets its century, "1/2/" counts as having no year, April has no 31st and "12" has
    // no month. The refused entries stay last, because the click after the loop needs a mark still
    // showing.
    const struct {
        const char* saisie;
        QString texte; // empty: refused
    } cas[] = {
        {"5/6", QStringLiteral("05/06/%1").arg(annee)},
        {"12/05/24", QStringLiteral("12/05/2024")},
        {"1/2/", QStringLiteral("01/02/%1").arg(annee)},
        {"31/04/2024", QString()},
        {"12", QString()},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.saisie);
        quitter(QString::fromLatin1(c.saisie));
        const bool refuse = c.texte.isEmpty();
        EXPECT_EQ(champ->text(), refuse ? QString::fromLatin1(c.saisie) : c.texte);
        EXPECT_EQ(ErrorToolTip()->isVisible(), refuse);
        // quitter has just sent the focus to autre, so a refused field must have taken it back.
        EXPECT_EQ(champ->hasFocus(), refuse);
        if (refuse) {
            EXPECT_EQ(ErrorToolTip()->text(), QStringLiteral("Date saisie incorrecte"));
        }
    }
    // Never a message box; a click in the field clears the mark.
    EXPECT_TRUE(messages.calls().empty());
    QTest::mouseClick(champ, Qt::LeftButton);
    EXPECT_FALSE(ErrorToolTip()->isVisible());
}

// The colour of the button's middle, drawn pressed or not.
QRgb Milieu(QPushButton& Bouton, bool Enfonce)
{
    // setDown changes the drawn state without emitting pressed() or clicked().
    Bouton.setDown(Enfonce);
    const QImage image = Bouton.grab().toImage();
    // The mask drops the alpha byte, leaving 0xRRGGBB to compare.
    return image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF;
}
// Reads the left edge at half height, in whatever pressed state the button was left.
QRgb Bord(QPushButton& Bouton)
{
    const QImage image = Bouton.grab().toImage();
    return image.pixel(0, image.height() / 2) & 0xFFFFFF;
}

TEST(CouleursComplement, ListButtonsTurnBlueWhenPressedOnlyWithTheListBlue)
{
    QPushButton bouton;
    bouton.resize(80, 30);
    ColorGlassBtnListe(&bouton, CouleurBleuListe);
    EXPECT_EQ(Milieu(bouton, true), 0x1E90FFu);
    // The same button is coloured again, so this also checks that the pressed blue of the first
    // call is gone.
    ColorGlassBtnListe(&bouton, 0xFFFFFF);
    EXPECT_EQ(Milieu(bouton, true), 0xFFFFFFu);
    ColorGlassBtnListe(&bouton, CouleurAccent);
    EXPECT_EQ(Milieu(bouton, true), 0xFFFFFFu);
}

TEST(CouleursComplement, GlassButtonsAreWhiteWithABorderThatDarkensWhenHot)
{
    // A blank caption draws nothing over the middle pixel that Milieu reads.
    QPushButton bouton(QStringLiteral(" "));
    bouton.resize(80, 30);
    ColorGlassButton(&bouton, CouleurGrisClair, false);
    EXPECT_EQ(Milieu(bouton, false), 0xFFFFFFu);
    EXPECT_EQ(Bord(bouton), 0xE0E0E0u);
    ColorGlassButton(&bouton, CouleurGris, true);
    EXPECT_EQ(Bord(bouton), 0xA6A6A6u);
}

TEST(CouleursComplement, SettingASwitchRunsItsHandler)
{
    // toggled is emitted only when the state changes. The box starts unchecked, so true then false
    // makes two changes.
    QCheckBox interrupteur;
    int changements = 0;
    QObject::connect(&interrupteur, &QAbstractButton::toggled, [&] { ++changements; });
    ColorSwitch(&interrupteur, true);
    EXPECT_TRUE(interrupteur.isChecked());
    ColorSwitch(&interrupteur, false);
    EXPECT_FALSE(interrupteur.isChecked());
    EXPECT_EQ(changements, 2);
}

} // namespace
