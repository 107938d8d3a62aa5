#pragma once
// The number search of a document picker sized to the numbers the numbering settings make.

#include <QLineEdit>
#include <QString>
#include <QTableView>

// A number of 8, 13 or 15 characters: the search box takes that many and the number column of
// the grid is as wide as one; any other length leaves both as they are.
inline void DimensionnerRechercheNumero(QTableView& Grille, int Colonne, QLineEdit& Recherche, int Longueur)
{
    if (Longueur != 8 && Longueur != 13 && Longueur != 15)
        return;
    Recherche.setMaxLength(Longueur);
    const int largeur = Grille.fontMetrics().horizontalAdvance(QString(Longueur, QLatin1Char('0'))) + 16;
    Grille.setColumnWidth(Colonne, largeur);
    Recherche.setMinimumWidth(largeur);
}
