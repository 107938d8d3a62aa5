/*
 * Colours buttons and switches by replacing their whole style sheet, so a sheet set earlier on the
 * same widget is lost. Css turns the integer colours into the text that the sheets need.
 */
#include "CouleursControles.h"

#include <QAbstractButton>
#include <QPushButton>

namespace {

// A Windows colour value as a style sheet writes it.
QString Css(int Couleur)
{
    // Red is in the low byte: 16748574 is 0xFF901E, which gives rgb(30, 144, 255).
    return QStringLiteral("rgb(%1, %2, %3)").arg(Couleur & 0xFF).arg((Couleur >> 8) & 0xFF).arg((Couleur >> 16) & 0xFF);
}

} // namespace

void ColorGlassButton(QPushButton* Btn, int, bool Hot)
{
    // The look follows Hot alone: the callers pass the colour that goes with it.
    QFont police(QStringLiteral("Segoe UI"), 8);
    Btn->setFont(police);
    Btn->setStyleSheet(
        QStringLiteral("QPushButton { background-color: white; color: palette(window-text); border: 1px solid %1; border-radius: 0px; }")
            .arg(Css(Hot ? CouleurGris : CouleurGrisClair)));
}

void ColorGlassBtnListe(QPushButton* Btn, int Color)
{
    const QString survol = Css(Color == CouleurBleuListe ? CouleurBleuListe : 0xFFFFFF);
    // Makes Qt repaint the button when the mouse enters or leaves, which the hover rule relies on.
    Btn->setAttribute(Qt::WA_Hover);
    Btn->setStyleSheet(QStringLiteral("QPushButton:hover, QPushButton:pressed { background-color: %1; border: 1px solid %1; }").arg(survol));
}

void ColorSwitch(QAbstractButton* Switch, bool State)
{
    // Must come first: setChecked has no effect on a button that is not checkable.
    Switch->setCheckable(true);
    Switch->setChecked(State);
    const QString cadre = State ? QStringLiteral("palette(button-text)") : Css(CouleurGris);
    const QString curseur = Css(State ? CouleurAccent : CouleurGris);
    Switch->setStyleSheet(QStringLiteral("QAbstractButton { border: 1px solid %1; } QAbstractButton::indicator { background-color: %2; "
                                         "border: 1px solid %3; }")
                              .arg(cadre, curseur, Css(CouleurAccent)));
}
