#pragma once
// The ":NAME" parameters of an SQL text, replaced by "?". Literals, quoted identifiers, comments
// and the bodies of PSQL objects are left alone; a name may repeat.

#include <QString>
#include <QStringList>

#include <vector>

struct ParsedSql {
    QString sql;
    QStringList names; // distinct, in order of first use
    std::vector<int> slots; // for each '?' of sql, the index in names (-1 for a '?' of the caller)
};

ParsedSql ParseSqlParams(const QString& sql);
