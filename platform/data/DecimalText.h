#pragma once
// Numbers as the user reads and types them: French whatever the machine's locale, a decimal comma
// and a space between thousands. Typed numbers may use a comma or a point and carry blanks.

#include <QChar>
#include <QString>

inline constexpr QChar DecimalSeparator = QLatin1Char(',');
inline constexpr QChar ThousandSeparator = QLatin1Char(' ');

// The general decimal text: the shortest of up to 15 significant digits, no grouping
// (1234.5 gives "1234,5", 100.0 gives "100").
QString DecimalText(double value);

// A typed number made ready for conversion: trimmed, without its blanks, its comma a point.
QString NormalizedNumberText(const QString& typed);
