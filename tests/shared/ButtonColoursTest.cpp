// The buttons' faces as drawn: the main program fills its OK and "Oui" with the accent colour,
// the add-on draws white glass buttons.
#include "FMessageInfoAsk.h"
#include "FMessagesInfo.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Paints each message box and compares single pixels of its buttons with the expected colours, so
// a wrong face fails even when the settings look right. Every test builds a box for one program,
// shows it and finds its buttons by object name; the last one compares widths and positions
// instead. The name given must be that of a button inside the box, and the sample is taken 8
// pixels from the left edge at half height.
QColor Face(QWidget* box, const QString& name)
{
    auto* button = box->findChild<QPushButton*>(name);
    const QImage image = button->grab().toImage();
    return image.pixelColor(8, image.height() / 2);
}

TEST(ButtonColours, MainProgramOkIsAccent)
{
    TFrmMessageInfo box(QStringLiteral("Enregistré"), Programme::Principal);
    box.show();
    EXPECT_EQ(Face(&box, QStringLiteral("BtnOK")), QColor(232, 76, 20));
}

TEST(ButtonColours, MainProgramNonIsWhite)
{
    TFrmMessageInfoAsk box(QStringLiteral("Supprimer ?"), QString(), QString(), QString(), Programme::Principal);
    box.show();
    EXPECT_EQ(Face(&box, QStringLiteral("BtnOui")), QColor(232, 76, 20));
    EXPECT_EQ(Face(&box, QStringLiteral("BtnNon")), QColor(Qt::white));
}

TEST(ButtonColours, AddOnButtonsAreWhiteGlass)
{
    TFrmMessageInfoAsk box(QStringLiteral("Supprimer ?"), QString(), QString(), QString(), Programme::Complement);
    box.show();
    EXPECT_EQ(Face(&box, QStringLiteral("BtnOui")), QColor(Qt::white));
    auto* button = box.findChild<QPushButton*>(QStringLiteral("BtnOui"));
    const QImage image = button->grab().toImage();
    // Column 0 is the border, grey on the add-on's buttons, while column 8 as read by Face is
    // already the white face.
    EXPECT_EQ(image.pixelColor(0, image.height() / 2), QColor(224, 224, 224));
}

TEST(ButtonColours, LongCaptionWidensItsButton)
{
    TFrmMessageInfoAsk box(
        QStringLiteral("Modifier ?"), QString(), QStringLiteral("Tous les rendez-vous de la série"), QStringLiteral("Non"), Programme::Complement);
    box.show();
    auto* oui = box.findChild<QPushButton*>(QStringLiteral("BtnOui"));
    auto* non = box.findChild<QPushButton*>(QStringLiteral("BtnNon"));
    EXPECT_GE(oui->width(), oui->fontMetrics().horizontalAdvance(oui->text()));
    // The short caption keeps the 90 by 34 size, so only the long one widens its button.
    EXPECT_EQ(non->size(), QSize(90, 34));
    // right() is the last column inside the button, so a strict comparison means the two share no
    // column.
    EXPECT_LT(oui->geometry().right(), non->geometry().left());
}

} // namespace
