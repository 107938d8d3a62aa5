// The colours the add-on's buttons and switches show.

#include "CouleursControles.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QPushButton>

namespace {

// The colour of the button's middle, drawn pressed or not.
QRgb Milieu(QPushButton& Bouton, bool Enfonce)
{
    Bouton.setDown(Enfonce);
    const QImage image = Bouton.grab().toImage();
    // pixel() returns alpha, red, green and blue; the mask drops the alpha, so opaque white
    // 0xFFFFFFFF compares as 0xFFFFFF.
    return image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF;
}
QRgb Bord(QPushButton& Bouton)
{
    // Does not set the pressed state, so the button is drawn as the last call to Milieu left it.
    const QImage image = Bouton.grab().toImage();
    return image.pixel(0, image.height() / 2) & 0xFFFFFF;
}

TEST(CouleursComplement, ListButtonsTurnBlueWhenPressedOnlyWithTheListBlue)
{
    QPushButton bouton;
    bouton.resize(80, 30);
    ColorGlassBtnListe(&bouton, CouleurBleuListe);
    EXPECT_EQ(Milieu(bouton, true), 0x1E90FFu);
    ColorGlassBtnListe(&bouton, 0xFFFFFF);
    EXPECT_EQ(Milieu(bouton, true), 0xFFFFFFu);
    // The accent colour stays white when pressed too: the pressed colour is not simply the one
    // passed in.
    ColorGlassBtnListe(&bouton, CouleurAccent);
    EXPECT_EQ(Milieu(bouton, true), 0xFFFFFFu);
}

TEST(CouleursComplement, GlassButtonsAreWhiteWithABorderThatDarkensWhenHot)
{
    // A single space draws no letter over the middle pixel that Milieu reads.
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
    QCheckBox interrupteur;
    int changements = 0;
    // toggled is emitted only when the state really changes: unchecked to checked, then back,
    // makes 2.
    QObject::connect(&interrupteur, &QAbstractButton::toggled, [&] { ++changements; });
    ColorSwitch(&interrupteur, true);
    EXPECT_TRUE(interrupteur.isChecked());
    ColorSwitch(&interrupteur, false);
    EXPECT_FALSE(interrupteur.isChecked());
    EXPECT_EQ(changements, 2);
}

} // namespace
