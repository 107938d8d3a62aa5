#pragma once
// The ":NAME" parameters of an SQL text. Literals, quoted identifiers and comments are skipped.

#include <QString>
#include <QStringList>

struct ParsedSql {
    QString text;         // the SQL with each parameter replaced by "?"
    QStringList markers;  // the name of each "?", in order (a name may repeat)
    QStringList names;    // distinct names, in order of first use
};

ParsedSql ParseSqlParams(const QString& sql);
