#pragma once
// The glass buttons of the customer screens: their colours at rest and under the mouse.

#include "UClassesParam.h"

#include <QString>

class QPushButton;
class QWidget;

// Buttons that save, create or validate; print and help buttons; every other button.
inline constexpr TColor RougeRepos = 1330408, RougeSurvol = 4328;
inline constexpr TColor BleuRepos = 7160075, BleuSurvol = 6684677;
inline constexpr TColor GrisRepos = 14737632, GrisSurvol = 10921638;

// A button named and captioned, coloured at rest now and switching on every mouse enter and leave.
QPushButton* BoutonVerre(QWidget* Parent, const QString& Nom, const QString& Libelle, TColor Repos, TColor Survol, const QString& Bulle = {});
