#include "UpdateSQL.h"

#include "Database.h"
#include "FbClient.h"

TUpdateSQL::TUpdateSQL(QObject* parent)
    : QObject(parent)
{
}

TUpdateSQL::~TUpdateSQL() = default;

void TUpdateSQL::SetTable(const QString& table, const QStringList& keyFields, const QStringList& columns)
{
    table_ = table;
    keys_ = keyFields;
    columns_ = columns;
}

namespace {

// The column still holds the value read. Timestamps and times are read to the millisecond while
// the engine keeps a tenth of it: a value that was only truncated on reading still matches.
QString Inchange(const TField& field)
{
    const QString& c = field.FieldName();
    const char* type = field.DataType() == ftDateTime ? "TIMESTAMP" : field.DataType() == ftTime ? "TIME" : nullptr;
    if (!type)
        return QStringLiteral("%1 IS NOT DISTINCT FROM :OLD_%1").arg(c);
    return QStringLiteral("(%1 IS NULL AND CAST(:OLD_%1 AS %2) IS NULL OR %1 >= :OLD_%1 AND %1 < DATEADD(1 MILLISECOND TO CAST(:OLD_%1 AS %2)))")
        .arg(c, QLatin1String(type));
}

} // namespace

QString TUpdateSQL::Statement(TDataSet& dataSet, TUpdateKind kind) const
{
    const QString& given = kind == ukModify ? ModifySQL : kind == ukInsert ? InsertSQL : DeleteSQL;
    if (!given.trimmed().isEmpty() || table_.isEmpty())
        return given;
    QStringList columns = columns_;
    if (columns.isEmpty())
        for (int i = 0; i < dataSet.FieldCount(); ++i)
            if (dataSet.Fields(i).FieldKind() == fkData)
                columns << dataSet.Fields(i).FieldName();
    if (kind == ukInsert) {
        QStringList markers;
        for (const QString& c : columns)
            markers << QChar(':') + c;
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table_, columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")));
    }
    QStringList where;
    for (const QString& key : keys_)
        where << QStringLiteral("%1 = :OLD_%1").arg(key);
    // What the key does not settle, the values read do: the columns written, and for a table
    // without a key every one of them.
    if (kind == ukModify || keys_.isEmpty())
        for (const QString& c : columns)
            if (!keys_.contains(c, Qt::CaseInsensitive))
                where << Inchange(dataSet.FieldByName(c));
    if (kind == ukDelete)
        return QStringLiteral("DELETE FROM %1 WHERE %2").arg(table_, where.join(QStringLiteral(" AND ")));
    QStringList sets;
    for (const QString& c : columns)
        sets << QStringLiteral("%1 = :%1").arg(c);
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table_, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
}

void TUpdateSQL::Apply(TDataSet& dataSet, TUpdateKind kind)
{
    const QString sql = Statement(dataSet, kind);
    if (sql.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Aucune instruction de mise à jour pour cette opération"));
    TDatabase* db = dataSet.Database();
    if (!db)
        throw EDatabaseError(QStringLiteral("Aucune base de données pour la mise à jour"));
    db->RunInTransaction([&](fb::Transaction& tr) {
        auto& statement = statements_[kind];
        if (!statement || prepared_[kind] != sql) {
            statement = std::make_unique<fb::Statement>(db->Attachment(), tr, sql);
            prepared_[kind] = sql;
        }
        for (const QString& name : statement->paramNames()) {
            if (name.startsWith(QStringLiteral("OLD_")) && !dataSet.FindField(name))
                statement->bind(name, dataSet.FieldByName(name.mid(4)).OldValue());
            else
                statement->bind(name, dataSet.FieldByName(name).Value());
        }
        statement->execute(tr);
        if (kind != ukInsert && statement->affectedRows() == 0)
            throw EDatabaseError(MiseAJourEchouee);
    });
}

void TUpdateSQL::Unprepare(TUpdateKind kind)
{
    statements_[kind].reset();
    prepared_[kind].clear();
}
