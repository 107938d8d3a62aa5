#pragma once
// The texts the URSSAF service expects for dates and nature codes, and the date of its answers.

#include <QDate>
#include <QString>

// "YYYY-MM-DDT00:00:00Z".
QString FormaterDateJSON(const QDate& Date);
// The start of a search period: as FormaterDateJSON.
QString FormaterDateJSONInfosDdeDebut(const QDate& Date);
// The end of a search period: "YYYY-MM-DDT23:59:59Z".
QString FormaterDateJSONInfosDdeFin(const QDate& Date);
// The moment one second after Heure ("hh:mm:ss") on that date; after 23:59:59 it is the next day.
QString FormaterDateJSONTime(const QDate& Date, const QString& Heure);
// The date of "YYYY-MM-DD…", the time part ignored; invalid when the text is not one.
QDate ExtraireDateJSON(const QString& Texte);
// A service line's nature code: trimmed, and without its leading zero ("060" gives "60").
QString FormaterCodeNature(const QString& Code);
