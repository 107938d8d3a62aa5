#include "ApercuClasseur.h"

#include <algorithm>

TApercuClasseur::TApercuClasseur(const TFeuilleLue& Feuille, QObject* Parent)
    : QAbstractTableModel(Parent)
    , feuille_(Feuille)
    , lignes_(int(std::min<qsizetype>(Feuille.size(), LignesApercuClasseur)))
{
    for (int l = 0; l < lignes_; ++l)
        colonnes_ = std::max(colonnes_, int(feuille_[l].size()));
}

int TApercuClasseur::rowCount(const QModelIndex& Parent) const
{
    return Parent.isValid() ? 0 : lignes_;
}

int TApercuClasseur::columnCount(const QModelIndex& Parent) const
{
    return Parent.isValid() ? 0 : colonnes_;
}

QVariant TApercuClasseur::data(const QModelIndex& Index, int Role) const
{
    return Role == Qt::DisplayRole ? CelluleLue(feuille_, Index.row(), Index.column()).Texte : QVariant();
}

QVariant TApercuClasseur::headerData(int Section, Qt::Orientation, int Role) const
{
    return Role == Qt::DisplayRole ? Section + 1 : QVariant();
}
