#pragma once
// The preview of a read sheet in an import window: its first rows only (LignesApercuClasseur), as
// wide as the last column holding a value among them, the columns numbered from 1 as the user
// gives them to the import.

#include "LectureClasseur.h"

#include <QAbstractTableModel>

class TApercuClasseur : public QAbstractTableModel {
public:
    // The sheet stays the caller's and must outlive the model.
    TApercuClasseur(const TFeuilleLue& Feuille, QObject* Parent);

    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;

private:
    const TFeuilleLue& feuille_;
    int lignes_ = 0;
    int colonnes_ = 0;
};
