#pragma once
// The program's own database components: the principal connection with its before-commit hook,
// and the data source and stored procedure the screens use.

#include "DataSource.h"
#include "Database.h"
#include "StoredProc.h"

#include <functional>

class TSDataBase : public TDatabase {
    Q_OBJECT
public:
    using TDatabase::TDatabase;

    // The principal database gives its name to every query that opens (TQrCustomSigma).
    bool DatabasePrincipal = false;
    std::function<void(TSDataBase& Sender)> BeforeCommit;

    void Commit() override;
    void Rollback() override;
};

class TSDataSource : public TDataSource {
    Q_OBJECT
public:
    using TDataSource::TDataSource;
};

class TSStoredProc : public TStoredProc {
    Q_OBJECT
public:
    using TStoredProc::TStoredProc;
};

// The principal database of the session, if any.
TSDataBase* BasePrincipale();
