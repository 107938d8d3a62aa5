#pragma once
// The glass buttons of the screens: a colour at rest and another under the mouse.

#include "UClassesParam.h"

#include <QString>

class QPushButton;
class QWidget;

// Buttons that save, create or validate; print and help buttons; every other button.
inline constexpr TColor RougeRepos = 1330408, RougeSurvol = 4328;
inline constexpr TColor BleuRepos = 7160075, BleuSurvol = 6684677;
inline constexpr TColor GrisRepos = 14737632, GrisSurvol = 10921638;
// A button whose subject holds something, as a comment written.
inline constexpr TColor VertRepos = 32768, VertSurvol = 12639424;

// Colours a button at rest now, and under the mouse as long as the button lives; a second call
// keeps the colours of the first.
void ColorerBouton(QWidget* Bouton, TColor Repos, TColor Survol);
// Gives the button other colours, at rest and under the mouse, from now on.
void RecolorerBouton(QWidget* Bouton, TColor Repos, TColor Survol);

// A button named and captioned, coloured as above.
QPushButton* BoutonVerre(QWidget* Parent, const QString& Nom, const QString& Libelle, TColor Repos, TColor Survol, const QString& Bulle = {});
