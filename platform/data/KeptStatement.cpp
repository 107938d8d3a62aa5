#include "KeptStatement.h"

bool KeptStatement::KeptFor(const TDatabase& db, const QString& sql) const
{
    return statement_ && attachment_ == db.AttachmentSerial() && sql_ == sql;
}

fb::Statement& KeptStatement::Get(TDatabase& db, fb::Transaction& tr, const QString& sql)
{
    if (!KeptFor(db, sql)) {
        statement_.reset(); // before the new one: the engine releases the old handle first
        statement_ = std::make_unique<fb::Statement>(db.Attachment(), tr, sql);
        sql_ = sql;
        attachment_ = db.AttachmentSerial();
    }
    return *statement_;
}

fb::Statement& KeptStatement::Execute(TDatabase& db, fb::Transaction& tr, const QString& sql, const std::function<void(fb::Statement&)>& bind)
{
    fb::Statement& st = Get(db, tr, sql);
    bind(st);
    st.execute(tr);
    return st;
}
