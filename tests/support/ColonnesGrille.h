#pragma once
// The columns of a list's grid as a user reads them: each shows its heading and every value it
// lists in full (the texts in the fonts of the header and of the cells, with the style's margins,
// a value's tick box beside its text), and the width a list gives a column when its content fits.

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class QTableView;
class QWidget;

struct ColonneAttendue {
    QString Titre;
    int Largeur; // pixels, 0 for a hidden column, -1 when the column takes its content's width
};

// Checks the grid's columns, in order, through gtest expectations: each inside the grid, as wide
// as its heading and values, at its given width unless its texts need more; where the widths pass
// the grid's edge, narrowed in proportion to one another; where the texts alone cannot stand
// side by side, a value cut shows whole in its tooltip.
void VerifierColonnes(QTableView& Grille, const std::vector<ColonneAttendue>& Colonnes);
// The same with the model's headings, for the widths of the first columns (pixels, 0 for hidden,
// -1 for the content's width, or a column hidden); the columns past them take their content's
// width unless hidden.
void VerifierColonnes(QTableView& Grille, const QList<int>& Largeurs);

// Every column shown by every grid of the window, in full: its heading and each of its values,
// read page by page down each list as the user scrolls; where they cannot all stand whole side by
// side, a value cut may show whole in its tooltip instead. Lists what is cut, as
// "window / grid / column : « text »", empty when nothing is.
QStringList ColonnesCoupees(const QWidget& Fenetre);

// Every column shown by every list of the window (grids and trees with a header) that does not lie
// wholly inside the list's viewport, its view scrolled to the left: the user would scroll sideways
// to read it. Listed as "window / list / column : right edge > viewport width", empty when none.
QStringList ColonnesHorsVue(const QWidget& Fenetre);
