#pragma once
// One explicit transaction of a database for the length of a scope: all of its changes land on
// Commit(), none of them otherwise. Leaving the scope without Commit() (an early return, a refused
// record, an exception) rolls back, and the cached changes the datasets applied in it become
// pending again, so the user can correct them and apply once more.

#include <vector>

class TDatabase;
class TDataSet;

class TTransactionGuard {
public:
    // Starts the transaction; fails when the database already has one open.
    explicit TTransactionGuard(TDatabase& database);
    // Rolls back unless committed; a failing rollback is logged, never thrown.
    ~TTransactionGuard();
    TTransactionGuard(const TTransactionGuard&) = delete;
    TTransactionGuard& operator=(const TTransactionGuard&) = delete;

    // Applies the cached changes of each open dataset, in the order given, in this transaction.
    // False when an update-error handler skipped a record: it stays pending, and committing the
    // others is the caller's choice. An error of the engine is passed on.
    [[nodiscard]] bool ApplyUpdates(const std::vector<TDataSet*>& dataSets);
    // Commits, then the datasets applied through ApplyUpdates forget what was written. A failed
    // commit leaves the transaction to the destructor's rollback.
    void Commit();

private:
    TDatabase& database_;
    std::vector<TDataSet*> applied_;
    bool open_ = true;
};
