/*
 * Finds the texts that label a widget on screen from its cell in a QGridLayout: to its left for
 * the row, above it for the column. Both searches start from the same lookup of the cell and
 * return an empty string when the widget is in no grid or no label is found.
 */
#include "TitresGrille.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// A null Grille means the widget has no cell; the row and column count only when it is set.
struct TPlace {
    QGridLayout* Grille = nullptr;
    int Rang = -1;
    int Colonne = -1;
};

TPlace Place(const QWidget& Controle)
{
    auto* grille = Controle.parentWidget() ? qobject_cast<QGridLayout*>(Controle.parentWidget()->layout()) : nullptr;
    if (!grille)
        return {};
    const int index = grille->indexOf(&Controle);
    // A widget held by a layout nested in the grid has the same parent but no index of its own
    // here.
    if (index < 0)
        return {};
    int rang = 0, colonne = 0, hauteur = 0, largeur = 0;
    grille->getItemPosition(index, &rang, &colonne, &hauteur, &largeur);
    return {grille, rang, colonne};
}

QLabel* Etiquette(QGridLayout* Grille, int Rang, int Colonne)
{
    QLayoutItem* element = Grille->itemAtPosition(Rang, Colonne);
    // An empty cell, a spacer and a widget that is not a label all give null.
    return element ? qobject_cast<QLabel*>(element->widget()) : nullptr;
}

} // namespace

QString LibelleDeLigne(const QWidget& Controle)
{
    const TPlace place = Place(Controle);
    if (!place.Grille)
        return {};
    // Goes from the left edge, so with labels in columns 0 and 2 and the widget in column 3,
    // column 0 wins.
    for (int colonne = 0; colonne < place.Colonne; ++colonne)
        if (QLabel* libelle = Etiquette(place.Grille, place.Rang, colonne))
            return libelle->text();
    return {};
}

QString TitreDeColonne(const QWidget& Controle)
{
    const TPlace place = Place(Controle);
    if (!place.Grille)
        return {};
    // Climbs from the row just above, so the nearest title wins: from row 4, rows 3, 2, 1, then 0.
    for (int rang = place.Rang - 1; rang >= 0; --rang) {
        QLabel* titre = Etiquette(place.Grille, rang, place.Colonne);
        // A label with an object name is passed over and the climb goes on; only unnamed ones
        // count as titles.
        if (titre && titre->objectName().isEmpty())
            return titre->text();
    }
    return {};
}
