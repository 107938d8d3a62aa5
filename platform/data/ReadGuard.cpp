/*
 * Opens a read-only transaction for a scope, or suspends one, and leaves alone a transaction it
 * did not start. Both classes keep a database pointer only when their destructor has something to
 * end or to resume.
 */
#include "ReadGuard.h"

#include "Database.h"

#include <QtGlobal>

namespace {

void Terminer(TDatabase& Base)
{
    try {
        Base.Rollback();
    } catch (const std::exception& e) {
        qWarning("Fin de la transaction de lecture impossible : %s", e.what());
    }
}

} // namespace

TReadGuard::TReadGuard(TDatabase& database)
{
    if (!database.Connected() || database.InTransaction())
        return;
    database.StartTransaction(true);
    database_ = &database;
}

TReadGuard::~TReadGuard()
{
    // The mode is tested again: a transaction opened meanwhile for writing must not be rolled back
    // here.
    if (database_ && database_->InReadOnlyTransaction())
        Terminer(*database_);
}

TReadPause::TReadPause(TDatabase& database)
{
    if (!database.InReadOnlyTransaction())
        return;
    Terminer(database);
    database_ = &database;
}

TReadPause::~TReadPause()
{
    // A transaction still open after the pause is left as it is.
    if (!database_ || !database_->Connected() || database_->InTransaction())
        return;
    try {
        database_->StartTransaction(true);
    } catch (const std::exception& e) {
        // The reads after the window then run each in a transaction of its own.
        qWarning("Reprise de la transaction de lecture impossible : %s", e.what());
    }
}
