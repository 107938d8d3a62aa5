#pragma once
// The colours of the add-on's glass buttons, list buttons and switches.

class QAbstractButton;
class QPushButton;

// Glass buttons: white faces, a grey border that darkens under the mouse (Hot).
void ColorGlassButton(QPushButton* Btn, int Color, bool Hot);
// The hover and pressed colours of a list screen's glow button: the list blue when Color is that
// blue (16748574), white for any other colour.
void ColorGlassBtnListe(QPushButton* Btn, int Color);
// Sets a switch on or off (its change handler runs) and colours it: accent when on, grey when off.
void ColorSwitch(QAbstractButton* Switch, bool State);

// The add-on's colours (Windows colour values, 0x00BBGGRR).
inline constexpr int CouleurAccent = 7697867;
inline constexpr int CouleurGris = 10921638;
inline constexpr int CouleurGrisClair = 14737632;
inline constexpr int CouleurBleuListe = 16748574;
