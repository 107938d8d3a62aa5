#include "Query.h"

#include "SqlParams.h"
#include "UpdateSQL.h"

#include <limits>

namespace {

TFieldType fieldType(fb::ColumnType type)
{
    switch (type) {
    case fb::ColumnType::String:
        return ftString;
    case fb::ColumnType::SmallInt:
        return ftSmallint;
    case fb::ColumnType::Integer:
        return ftInteger;
    case fb::ColumnType::BigInt:
        return ftLargeint;
    case fb::ColumnType::Float:
    case fb::ColumnType::Double:
    case fb::ColumnType::Numeric:
        return ftFloat;
    case fb::ColumnType::Boolean:
        return ftBoolean;
    case fb::ColumnType::Date:
        return ftDate;
    case fb::ColumnType::Time:
        return ftTime;
    case fb::ColumnType::Timestamp:
        return ftDateTime;
    case fb::ColumnType::Text:
        return ftMemo;
    case fb::ColumnType::Blob:
        return ftBlob;
    }
    return ftString;
}

} // namespace

TQuery::TQuery(QObject* parent)
    : TDataSet(parent)
{
}

TQuery::~TQuery()
{
    InternalClose();
}

TDatabase* TQuery::Database() const
{
    if (database_)
        return database_;
    return Session::FindDatabase(DatabaseName);
}

void TQuery::WriteThrough(TUpdateSQL& update, const QString& table, const QStringList& keyFields, const QStringList& columns)
{
    CachedUpdates = true;
    UpdateObject = &update;
    update.SetTable(table, keyFields, columns);
}

void TQuery::SetSQL(const QString& sql)
{
    if (sql == sql_)
        return;
    Close();
    UnPrepare();
    sql_ = sql;
}

void TQuery::AddSQL(const QString& line)
{
    SetSQL(sql_.isEmpty() ? line : sql_ + QChar('\n') + line);
}

void TQuery::ParseParams()
{
    if (parsedSql_ == sql_ && !sql_.isEmpty())
        return;
    params_.Reset(ParseSqlParams(sql_).names);
    parsedSql_ = sql_;
}

TParams& TQuery::Params()
{
    ParseParams();
    return params_;
}

void TQuery::BindParams(fb::Statement& statement)
{
    ParseParams();
    for (const QString& name : statement.paramNames())
        statement.bind(name, params_.ParamByName(name).Value());
}

TDatabase& TQuery::RequireDatabase() const
{
    TDatabase* db = Database();
    if (!db)
        throw EDatabaseError(QStringLiteral("Base de données '%1' inconnue").arg(DatabaseName));
    return *db;
}

void TQuery::Prepare()
{
    TDatabase& db = RequireDatabase();
    if (statement_.KeptFor(db, sql_))
        return;
    ParseParams();
    db.RunInTransaction([&](fb::Transaction& tr) { statement_.Get(db, tr, sql_); });
}

void TQuery::UnPrepare()
{
    FetchAll(); // the prepared statement may be the one still reading
    statement_.Reset();
}

void TQuery::RunStatement(const std::function<void(fb::Statement&)>& fn)
{
    TDatabase& db = RequireDatabase();
    ParseParams();
    db.RunInTransaction([&](fb::Transaction& tr) {
        fb::Statement& st = statement_.Execute(db, tr, sql_, [this](fb::Statement& run) { BindParams(run); });
        fn(st);
        st.close();
    });
}

void TQuery::DefineFields(const fb::Statement& statement)
{
    // A name that repeats in the select list (a join) takes a suffix, as the old engine did.
    QStringList seen;
    for (const fb::Column& column : statement.columns()) {
        QString name = column.name;
        for (int k = 1; seen.contains(name, Qt::CaseInsensitive); ++k)
            name = column.name + QStringLiteral("_%1").arg(k);
        seen << name;
        EnsureField(name, fieldType(column.type), column.type == fb::ColumnType::String ? column.length : 0);
    }
    slots_.clear();
    for (const QString& name : seen)
        slots_.push_back(FieldByName(name).Index());
}

void TQuery::AppendRow(const fb::Statement& statement)
{
    std::vector<QVariant> values(FieldCount());
    for (size_t c = 0; c < slots_.size(); ++c)
        values[slots_[c]] = statement.value(int(c));
    AppendLoadedRecord(std::move(values));
}

bool TQuery::InternalOpen()
{
    TDatabase* db = Database();
    const auto lireTout = [this](fb::Statement& st) {
        DefineFields(st);
        while (st.fetch())
            AppendRow(st);
    };
    if (!db || db->InTransaction()) {
        RunStatement(lireTout);
        return false;
    }
    // Outside a transaction the rows are read in a read-only one of their own, which ends without
    // writing anything; a list edited in cache reads by packets there too, its changes written
    // later in a transaction of their own.
    ParseParams();
    try {
        readTransaction_ = db->Attachment().startTransaction(true);
        if (!statement_.Get(*db, *readTransaction_, sql_).isSelect()) {
            // A procedure run for its outputs may write: it keeps a transaction that can.
            InternalClose();
            RunStatement(lireTout);
            return false;
        }
        reading_ = &statement_.Execute(*db, *readTransaction_, sql_, [this](fb::Statement& run) { BindParams(run); });
        DefineFields(*reading_);
        const bool more = InternalFetch(PacketRecords > 0 ? PacketRecords : std::numeric_limits<int>::max());
        if (more)
            db->NoteReader(this);
        return more;
    } catch (...) {
        InternalClose();
        throw;
    }
}

bool TQuery::InternalFetch(int count)
{
    for (int n = 0; n < count; ++n) {
        if (!reading_->fetch()) {
            InternalClose();
            return false;
        }
        AppendRow(*reading_);
    }
    return true;
}

void TQuery::InternalClose()
{
    // The transaction ends first: the cursor it closed is then only released.
    readTransaction_.reset();
    if (reading_)
        reading_->close();
    reading_ = nullptr;
}

void TQuery::ExecSQL()
{
    FetchAll(); // the kept statement may be the one still reading
    RunStatement([this](fb::Statement& st) { rowsAffected_ = st.affectedRows(); });
}

void TQuery::Refresh()
{
    const int recNo = RecNo();
    Close();
    Open();
    if (recNo > 1) {
        SetRecNo(recNo);
        if (RecNo() < recNo)
            Last(); // fewer rows than before
    }
}

void TQuery::InternalApply(TUpdateKind kind)
{
    if (!UpdateObject)
        throw EDatabaseError(QStringLiteral("Cette requête ne peut pas être modifiée"));
    UpdateObject->Apply(*this, kind);
}
