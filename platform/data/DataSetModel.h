#pragma once
// Shows a dataset in a grid: one row per record, one column per visible field, the field's
// display text (a flag field as a tick box), under the grid's own titles or the fields' labels.

#include "DataSet.h"

#include <QAbstractTableModel>
#include <QPointer>

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(TDataSet* dataSet, QObject* parent = nullptr);

    // The fields shown, in order; every visible field when never set. The titles head the columns
    // in the same order; a column past them shows its field's label.
    void SetColumns(const QStringList& fieldNames, const QStringList& titles = {});
    TField* FieldAt(int column) const;

    // The rows read so far: a list read by packets grows as the view scrolls down.
    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const std::vector<TField*>& fields() const;
    void Reset();

    QPointer<TDataSet> dataSet_;
    QStringList columns_;
    QStringList titles_;
    int rows_ = 0;
    // The fields looked up once per layout (a field's Visible is read then): every cell painted
    // asks for its field.
    mutable std::vector<TField*> fields_;
    mutable int fieldCount_ = -1;
};
