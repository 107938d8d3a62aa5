#pragma once
// Amounts and rates as the sales layouts print them: through a display pattern, without the
// blanks the pattern puts before the first digit, after a minus sign too (the labels align the
// text themselves).

#include <QString>

QString TexteFormate(const QString& Format, double Valeur);
