/*
 * Builds the service's date texts from a shared yyyy-MM-dd part, reads dates back by character
 * position, and shortens nature codes.
 */
#include "FormatsUrssaf.h"

#include <QDateTime>

namespace {

QString PartieDate(const QDate& Date)
{
    return Date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

QString FormaterDateJSON(const QDate& Date)
{
    return PartieDate(Date) + QStringLiteral("T00:00:00Z");
}

QString FormaterDateJSONInfosDdeDebut(const QDate& Date)
{
    return FormaterDateJSON(Date);
}

QString FormaterDateJSONInfosDdeFin(const QDate& Date)
{
    return PartieDate(Date) + QStringLiteral("T23:59:59Z");
}

QString FormaterDateJSONTime(const QDate& Date, const QString& Heure)
{
    const QTime heure(Heure.mid(0, 2).toInt(), Heure.mid(3, 2).toInt(), Heure.mid(6, 2).toInt());
    // The date is part of the sum so that midnight carries over: 2024-01-31 with "23:59:59" gives
    // 2024-02-01T00:00:00Z. UTC avoids daylight-saving jumps.
    const QDateTime suivant = QDateTime(Date, heure, Qt::UTC).addSecs(1);
    return PartieDate(suivant.date()) + QLatin1Char('T') + suivant.time().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('Z');
}

QDate ExtraireDateJSON(const QString& Texte)
{
    // Text that is not a number converts to 0, which makes the QDate invalid.
    return QDate(Texte.mid(0, 4).toInt(), Texte.mid(5, 2).toInt(), Texte.mid(8, 2).toInt());
}

QString FormaterCodeNature(const QString& Code)
{
    const QString code = Code.trimmed();
    // At most two characters are kept after the zero.
    return code.startsWith(QLatin1Char('0')) ? code.mid(1, 2) : code;
}
