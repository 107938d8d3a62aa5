#pragma once
// A part of the open transaction that may fail alone: what the scope writes after the savepoint
// is kept by Release(), and undone without touching what the transaction wrote before it when the
// scope is left without Release() (an exception, an early return).

#include <QString>

class TDatabase;

class TSavepointGuard {
public:
    // Sets the savepoint Nom in the transaction open on the database; fails when none is open.
    TSavepointGuard(TDatabase& database, const QString& Nom);
    // Rolls back to the savepoint unless released; a failing rollback is logged, never thrown.
    ~TSavepointGuard();
    TSavepointGuard(const TSavepointGuard&) = delete;
    TSavepointGuard& operator=(const TSavepointGuard&) = delete;

    void Release();

private:
    TDatabase& database_;
    QString nom_;
    bool open_ = true;
};
