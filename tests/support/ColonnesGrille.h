#pragma once
// The columns of a list's grid as a user reads them: each shows its heading and every value it
// lists in full (the texts in the fonts of the header and of the cells, with the style's margins,
// a value's tick box beside its text), and the width a list gives a column when its content fits.

#include <QString>
#include <QStringList>

#include <vector>

class QTableView;
class QWidget;

struct ColonneAttendue {
    QString Titre;
    int Largeur; // pixels, 0 for a hidden column, -1 when the column takes its content's width
};

// Checks the grid's columns, in order, through gtest expectations.
void VerifierColonnes(const QTableView& Grille, const std::vector<ColonneAttendue>& Colonnes);

// Every column shown by every grid of the window, in full: its heading and each of its values,
// read page by page down each list as the user scrolls. Lists what is cut, as
// "window / grid / column : « text »", empty when nothing is.
QStringList ColonnesCoupees(const QWidget& Fenetre);

// Every column shown by every list of the window (grids and trees with a header) that does not lie
// wholly inside the list's viewport, its view scrolled to the left: the user would scroll sideways
// to read it. Listed as "window / list / column : right edge > viewport width", empty when none.
QStringList ColonnesHorsVue(const QWidget& Fenetre);
