#pragma once
// The program's queries: bound to the principal database, NULLs turned into neutral values
// before a post, and a scroll notification even on an empty result.

#include "Query.h"
#include "UpdateSQL.h"

class TQrCustomSigma : public TQuery {
    Q_OBJECT
public:
    using TQuery::TQuery;

    bool ControlNull = true;

protected:
    void DoBeforeOpen() override;
    void DoAfterOpen() override;
    void DoBeforePost() override;
};

class TQrSimple : public TQrCustomSigma {
    Q_OBJECT
public:
    using TQrCustomSigma::TQrCustomSigma;
};

class TSQuery : public TQrSimple {
    Q_OBJECT
public:
    using TQrSimple::TQrSimple;
};

// Releases its statement after each apply, so that none stays prepared on the server.
class TSUpdateSQL : public TUpdateSQL {
    Q_OBJECT
public:
    using TUpdateSQL::TUpdateSQL;

    void Apply(TDataSet& dataSet, TUpdateKind kind) override;
};
