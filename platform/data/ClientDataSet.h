#pragma once
// An in-memory dataset: fields defined in code, records kept with a log of changes that
// CancelUpdates reverts and MergeChangeLog forgets.

#include "DataSet.h"

class TClientDataSet : public TDataSet {
    Q_OBJECT
public:
    using TDataSet::TDataSet;

    void CreateDataSet() { Open(); }
    void EmptyDataSet();
    void MergeChangeLog() { MergeChanges(true); }
    // Orders the records on one field (a position column), as an index would.
    void SortOn(const QString& fieldName) { SortRecords(FieldByName(fieldName)); }

protected:
    bool InternalOpen() override { return false; }
    bool LogsChanges() const override { return true; }
};
