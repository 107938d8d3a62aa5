#include "DecimalText.h"

QString DecimalText(double value)
{
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), DecimalSeparator);
}

QString NormalizedNumberText(const QString& typed)
{
    QString t = typed.trimmed();
    t.remove(QChar(' ')).remove(QChar(0x00A0)).remove(QChar(0x202F));
    t.replace(QChar(','), QChar('.'));
    return t;
}
