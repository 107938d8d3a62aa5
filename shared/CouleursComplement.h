#pragma once
// The add-on's colours are written as Windows colour values: blue, green and red bytes from high
// to low, so 7697867 is red 203, green 117, blue 117. The named system colours take the values a
// default Windows theme gives them; clNone is the invalid colour (nothing drawn).

#include <QColor>

constexpr QRgb RgbWindows(int Valeur)
{
    return qRgb(Valeur & 0xff, (Valeur >> 8) & 0xff, (Valeur >> 16) & 0xff);
}

inline QColor CouleurWindows(int Valeur)
{
    return QColor::fromRgb(RgbWindows(Valeur));
}

namespace Couleurs {
inline QColor Blanc()
{
    return QColor(255, 255, 255);
} // clWhite, clWindow
inline QColor Noir()
{
    return QColor(0, 0, 0);
} // clBlack, clWindowText
inline QColor Rouge()
{
    return QColor(255, 0, 0);
} // clRed
inline QColor Argent()
{
    return QColor(192, 192, 192);
} // clSilver
inline QColor FaceBouton()
{
    return QColor(240, 240, 240);
} // clBtnFace
inline QColor FondBulle()
{
    return QColor(255, 255, 225);
} // clInfoBk
inline QColor Aucune()
{
    return QColor();
} // clNone
// The accent: focus borders, hover, title labels, the tool-bar panel, progress.
inline QColor Accent()
{
    return CouleurWindows(7697867);
}
// Text of edits, check boxes, radio buttons, labels and tab captions.
inline QColor Texte()
{
    return CouleurWindows(4732981);
}
// Borders of edits, grids and progress bars.
inline QColor Bordure()
{
    return CouleurWindows(11250603);
}
// Light grey bands and separators.
inline QColor Bande()
{
    return CouleurWindows(16119285);
}
// Background of the side menu.
inline QColor FondMenu()
{
    return CouleurWindows(13093283);
}
} // namespace Couleurs
