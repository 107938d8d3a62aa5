#pragma once
// The four 30×30 navigation buttons under the grids of the list screens and of the selection
// lists, and their link to the grid's dataset: each moves the dataset, a move or a click on the
// grid updates which of them are enabled, and the grid's current row follows the dataset.

#include <QPoint>

class DataSetModel;
class QWidget;
class TAdvGlowButton;
class TDataSet;
class TDBAdvGrid;

struct BoutonsNavigation {
    TAdvGlowButton* BtnFirst;
    TAdvGlowButton* BtnPrior;
    TAdvGlowButton* BtnNext;
    TAdvGlowButton* BtnLast;
};

// The buttons side by side from Origine, with their hints.
BoutonsNavigation CreerBoutonsNavigation(QWidget* Parent, QPoint Origine);
// The grid shows the dataset and the buttons drive it. The grid's model is Modele when given (a
// model of the dataset that shows it its own way), else one of its own.
void LierNavigation(const BoutonsNavigation& Boutons, TDataSet& DataSet, TDBAdvGrid& Grille, const QStringList& Champs, const QStringList& Titres,
    DataSetModel* Modele = nullptr);
