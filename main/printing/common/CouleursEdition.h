#pragma once
// The colour scheme of a sales layout: the kind's colour on the title, the column captions and
// the box titles, with the text colour that reads on it; in black and white every such fill is
// white and every such text black.

#include "UClassesParam.h"

#include <QColor>

class TEditionVente;

// A colour value of the settings (red in the low byte) as Qt gives it.
QColor CouleurQt(TColor Couleur);
// The fill of the kind's colour, white in black and white.
QColor FondDocument(const TEditionVente& E);
// The text on that fill: CouleurTexteEntete, black in black and white.
QColor TexteSurFondDocument(const TEditionVente& E);

// Each pass: the colours of the title, the column captions, the header-block captions and the box
// titles, and the colour mode of the rich texts.
void AppliquerCouleurs(TEditionVente& E);
