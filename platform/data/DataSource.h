#pragma once
// Links controls to a dataset, and relays the dataset's state and data changes to them.

#include "DataSet.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject* parent = nullptr)
        : QObject(parent)
    {
    }
    ~TDataSource() override;

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    TDataSetState State() const { return dataSet_ ? dataSet_->State() : dsInactive; }
    bool AutoEdit = true; // typing into a bound control puts the dataset into edit mode

    // Controls holding typed text not yet written: a post of the dataset first asks each to
    // write it, and one that refuses ends the post silently (it showed its message).
    void AddUpdater(const QObject* owner, std::function<bool()> update);
    void RemoveUpdaters(const QObject* owner);
    bool UpdateData();

Q_SIGNALS:
    void StateChange();
    void DataChange();

private:
    QPointer<TDataSet> dataSet_;
    std::vector<std::pair<const QObject*, std::function<bool()>>> updaters_;
};
