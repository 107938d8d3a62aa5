#pragma once
// The floor of the FEC: the same lines fetched by the same statement on an attachment of the
// client library's own API, their 18 columns written as they come, tab-separated in one file and
// ";"-separated in the other. No check, no conversion of the stored UTF8: what no writer of the
// FEC can do without.

#include <QDate>
#include <QString>

// The lines written; a std::runtime_error on any failure.
long long LectureBruteFEC(const QString& Base, const QDate& Debut, const QDate& Fin, const QString& Txt, const QString& Csv);
