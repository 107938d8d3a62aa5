#pragma once
// What a database holds, as sorted lines that two databases compare by: its structure (tables and
// views, columns, domains, indexes, constraints, triggers, procedures and functions with their
// parameters and sources, generators with their values, exceptions, grants) and every row of
// every table, but the moments VERSION_BASE records and the grants on domains gone with their
// view. The names the engine numbers itself (RDB$12, INTEG_34 …) lose their number: an older
// database brought forward numbers them in another order.

#include <QString>
#include <QStringList>

#include <string>

QStringList describeDatabase(const QString& path);

// The lines of one description missing from the other, each way, for a failure's message.
std::string differences(const QStringList& expected, const QStringList& actual);
