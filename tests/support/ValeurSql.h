#pragma once
// What a test reads back from the database: the first column of the first row of a query.

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class TDatabase;

using ParametresSql = std::vector<std::pair<QString, QVariant>>;

// Null when the query returns no row.
QVariant ValeurSql(TDatabase& Base, const QString& Select, const ParametresSql& Parametres = {});
