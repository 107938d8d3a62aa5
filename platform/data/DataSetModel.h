#pragma once
// Shows a dataset in a grid: one row per record, one column per visible field, the field's
// display text.

#include "DataSet.h"

#include <QAbstractTableModel>
#include <QPointer>

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(TDataSet* dataSet, QObject* parent = nullptr);

    // The fields shown, in order; every visible field when never set.
    void SetColumns(const QStringList& fieldNames);
    TField* FieldAt(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<TField*> fields() const;

    QPointer<TDataSet> dataSet_;
    QStringList columns_;
};
