#pragma once
// The searches of a document picker: by number, customer and reference, the number search sized
// to the numbers the numbering settings make.

#include "ConditionsRecherche.h"

#include <QLineEdit>
#include <QString>
#include <QTableView>

#include <array>

// The place of a numbering's length among 8, 13 and 15, the lengths the numberings make; -1 for
// any other.
inline int RangLongueurNumero(int Longueur)
{
    return Longueur == 8 ? 0 : Longueur == 13 ? 1 : Longueur == 15 ? 2 : -1;
}

// A number of 8, 13 or 15 characters: the search box takes that many and the number column of
// the grid is as wide as one; any other length leaves both as they are.
inline void DimensionnerRechercheNumero(QTableView& Grille, int Colonne, QLineEdit& Recherche, int Longueur)
{
    if (RangLongueurNumero(Longueur) < 0)
        return;
    Recherche.setMaxLength(Longueur);
    const int largeur = Grille.fontMetrics().horizontalAdvance(QString(Longueur, QLatin1Char('0'))) + 16;
    Grille.setColumnWidth(Colonne, largeur);
    Recherche.setMinimumWidth(largeur);
}

// Pixels for numbers of 8, 13 and 15 characters, in that order.
using TLargeursNumero = std::array<int, 3>;

// The same where the window gives its own widths for each length: the box's, which it then keeps
// whatever its row, and the number column's.
inline void DimensionnerRechercheNumero(QTableView& Grille, int Colonne, QLineEdit& Recherche, int Longueur, const TLargeursNumero& LargeursRecherche,
    const TLargeursNumero& LargeursColonne)
{
    const int rang = RangLongueurNumero(Longueur);
    if (rang < 0)
        return;
    Recherche.setMaxLength(Longueur);
    Recherche.setFixedWidth(LargeursRecherche[rang]);
    Grille.setColumnWidth(Colonne, LargeursColonne[rang]);
}

// The three searches, each a part of its column whatever the case: the number, the customer's
// name and the reference.
inline void ChercherNumeroClientReference(
    TConditionsRecherche& Conditions, const QLineEdit& Numero, const QLineEdit& Client, const QLineEdit& Reference)
{
    Conditions.Contient(QStringLiteral("DF_NUM"), QStringLiteral("NUM"), Numero.text(), true);
    Conditions.Contient(QStringLiteral("CLI_RAISOC"), QStringLiteral("RAISOC"), Client.text());
    Conditions.Contient(QStringLiteral("DF_REF"), QStringLiteral("REF"), Reference.text());
}
