#include "DataSetModel.h"

#include "Messages.h"

DataSetModel::DataSetModel(TDataSet* dataSet, QObject* parent)
    : QAbstractTableModel(parent)
    , dataSet_(dataSet)
    , rows_(dataSet ? dataSet->FetchedCount() : 0)
{
    connect(dataSet, &TDataSet::layoutReset, this, [this] {
        fieldCount_ = -1;
        Reset();
    });
    // Inserted and removed records change the row count: a reset keeps the view consistent.
    connect(dataSet, &TDataSet::recordInserted, this, &DataSetModel::Reset);
    connect(dataSet, &TDataSet::recordRemoved, this, &DataSetModel::Reset);
    connect(dataSet, &TDataSet::recordsFetched, this, [this](int first, int last) {
        beginInsertRows({}, first, last);
        rows_ = last + 1;
        endInsertRows();
    });
    connect(dataSet, &TDataSet::recordChanged, this, [this](int row) {
        if (row >= 0)
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void DataSetModel::Reset()
{
    beginResetModel();
    rows_ = dataSet_ ? dataSet_->FetchedCount() : 0;
    endResetModel();
}

void DataSetModel::SetColumns(const QStringList& fieldNames, const QStringList& titles)
{
    beginResetModel();
    columns_ = fieldNames;
    titles_ = titles;
    fieldCount_ = -1;
    endResetModel();
}

const std::vector<TField*>& DataSetModel::fields() const
{
    // Fields are only ever added (a query's open adds those of its select list), never removed.
    const int count = dataSet_ ? dataSet_->FieldCount() : 0;
    if (count == fieldCount_)
        return fields_;
    fieldCount_ = count;
    fields_.clear();
    if (!dataSet_)
        return fields_;
    if (!columns_.isEmpty()) {
        for (const QString& name : columns_)
            if (TField* f = dataSet_->FindField(name))
                fields_.push_back(f);
        return fields_;
    }
    for (int i = 0; i < count; ++i)
        if (dataSet_->Fields(i).Visible)
            fields_.push_back(&dataSet_->Fields(i));
    return fields_;
}

TField* DataSetModel::FieldAt(int column) const
{
    const auto& f = fields();
    return column >= 0 && column < int(f.size()) ? f[column] : nullptr;
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && dataSet_ && dataSet_->CanFetchMore();
}

void DataSetModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    try {
        dataSet_->FetchMore();
    } catch (const std::exception& e) {
        // Called by the view as it scrolls: nothing above it could report the failure.
        MessageDlgErreur(QStringLiteral("La lecture de la liste s'est interrompue :\n%1").arg(QString::fromUtf8(e.what())));
    }
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(fields().size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    TField* field = FieldAt(index.column());
    if (!field || !index.isValid())
        return {};
    if (field->Drapeau && (role == Qt::DisplayRole || role == Qt::CheckStateRole)) {
        if (role == Qt::DisplayRole)
            return QString();
        bool coche = false;
        dataSet_->WithRecord(index.row(), [&] { coche = field->AsString() == QLatin1String("T"); });
        return int(coche ? Qt::Checked : Qt::Unchecked);
    }
    if (role == Qt::DisplayRole) {
        QString text;
        dataSet_->WithRecord(index.row(), [&] { text = field->DisplayText(); });
        return text;
    }
    if (role == Qt::TextAlignmentRole)
        return int(IsNumericFieldType(field->DataType()) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section >= 0 && section < titles_.size())
        return titles_[section];
    TField* field = FieldAt(section);
    return field ? field->DisplayLabel() : QVariant();
}
