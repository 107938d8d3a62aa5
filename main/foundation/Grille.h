#pragma once
// The grid of a list: one row per record, row selection, the current row following the
// dataset's cursor both ways. A click moves the cursor only while the dataset is browsed, so a
// row being entered is never posted by a click elsewhere.

#include <QTableView>

class QAbstractItemModel;
class TDataSet;

class TGrille : public QTableView {
    Q_OBJECT
public:
    TGrille(const QString& Nom, TDataSet* DataSet, QAbstractItemModel* Modele, QWidget* parent);

    // Selects the dataset's current row.
    void SuivreDataSet();

private:
    TDataSet* dataSet_;
};
