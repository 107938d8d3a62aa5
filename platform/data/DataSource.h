#pragma once
// Links controls to a dataset, and relays the dataset's state and data changes to them.

#include "DataSet.h"

#include <QObject>
#include <QPointer>

class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject* parent = nullptr) : QObject(parent) {}

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    TDataSetState State() const { return dataSet_ ? dataSet_->State() : dsInactive; }
    bool AutoEdit = true;  // typing into a bound control puts the dataset into edit mode

Q_SIGNALS:
    void StateChange();
    void DataChange();

private:
    QPointer<TDataSet> dataSet_;
};
