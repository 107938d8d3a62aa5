#include "TransactionGuard.h"

#include "DataSet.h"
#include "Database.h"

#include <QtGlobal>

#include <algorithm>

TTransactionGuard::TTransactionGuard(TDatabase& database)
    : database_(database)
{
    database_.StartTransaction();
}

TTransactionGuard::~TTransactionGuard()
{
    if (!open_ || !database_.InTransaction())
        return;
    try {
        database_.Rollback();
    } catch (const std::exception& e) {
        // The database forgets the transaction either way; only the log can still say why.
        qWarning("Annulation de la transaction impossible : %s", e.what());
    }
}

bool TTransactionGuard::ApplyUpdates(const std::vector<TDataSet*>& dataSets)
{
    bool all = true;
    for (TDataSet* ds : dataSets) {
        if (!ds->Active())
            continue;
        all = ds->ApplyUpdates() && all;
        if (std::find(applied_.begin(), applied_.end(), ds) == applied_.end())
            applied_.push_back(ds);
    }
    return all;
}

void TTransactionGuard::Commit()
{
    database_.Commit();
    open_ = false;
    for (TDataSet* ds : applied_)
        ds->CommitUpdates();
}
