#pragma once
// The fonts a layout names and the fonts that draw it. The layouts are designed in Tahoma and
// Arial, absent here: both are drawn with Liberation Sans, which is narrower than Tahoma so that
// every text keeps inside the place designed for it, and a character Liberation Sans lacks comes
// from DejaVu Sans. Other families are asked of the system as they are named.
//
// Every text is laid out once, on a fixed device of 96 dots per inch with hinting off and the
// fonts' design widths, then drawn unchanged: a text measures the same on screen, in a PDF file
// and on paper.

#include <QFont>

class QPaintDevice;
class QTextDocument;

// The font that draws a text the layout gives in Police: same size and style, the family replaced
// as above and DejaVu Sans behind it, hinting off.
QFont PoliceImprimee(const QFont& Police);

// An empty document made ready for a text: its default font PoliceImprimee(Police), the fonts'
// design widths, the width Largeur, its layout on the device of reference. Set before the text, so
// that none of them lays the text out again.
void PreparerDocument(QTextDocument& Document, const QFont& Police, double Largeur);
// Every family named in the document's formats replaced as PoliceImprimee replaces it.
void RemplacerFamilles(QTextDocument& Document);

// The device every text is laid out on: 96 dots per inch. Needs the application's GUI object.
QPaintDevice& PeripheriqueReference();
