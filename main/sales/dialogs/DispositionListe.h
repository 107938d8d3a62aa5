#pragma once
// The parts of a documents list's page: the search boxes in a row over the grid's columns, and
// the grid with its command buttons at its right, the closing one at their foot.

#include <initializer_list>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTableView;

// The boxes side by side with no gap, from the grid's inner left edge, so that each stands over
// the column it searches once given that column's width.
QHBoxLayout* LigneRecherches(const QTableView& Grille, std::initializer_list<QLineEdit*> Boites);

// The grid taking the width, the buttons in a column at its right and Fermer at the bottom.
QHBoxLayout* GrilleEtBoutons(QTableView* Grille, std::initializer_list<QPushButton*> Boutons, QPushButton* Fermer);
