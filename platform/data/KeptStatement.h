#pragma once
// A statement kept prepared from one run to the next while its SQL text and the attachment stay
// the same: preparing costs the engine a round of parsing and catalogue reads at every run.

#include "Database.h"

#include <functional>
#include <memory>

class KeptStatement {
public:
    // The statement of sql on the database's attachment, prepared in tr when missing or when the
    // text or the attachment changed.
    fb::Statement& Get(TDatabase& db, fb::Transaction& tr, const QString& sql);
    // Binds through bind and executes in tr. While a statement is kept, the engine refuses to
    // alter or drop the procedures and tables it names, so a kept statement does not go stale.
    fb::Statement& Execute(TDatabase& db, fb::Transaction& tr, const QString& sql, const std::function<void(fb::Statement&)>& bind);

    bool KeptFor(const TDatabase& db, const QString& sql) const;
    fb::Statement* Current() const { return statement_.get(); }
    void Reset() { statement_.reset(); }

private:
    std::unique_ptr<fb::Statement> statement_;
    QString sql_;
    quint64 attachment_ = 0;
};
