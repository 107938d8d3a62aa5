#include "SqlParams.h"

namespace {

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QChar('_') || c == QChar('$'); }

} // namespace

ParsedSql ParseSqlParams(const QString& sql)
{
    ParsedSql out;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QChar('\'') || c == QChar('"')) {
            // a doubled quote stays inside the literal
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out.text += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == QChar('-') && i + 1 < n && sql[i + 1] == QChar('-')) {
            int j = int(sql.indexOf(QChar('\n'), i));
            if (j < 0)
                j = n;
            out.text += sql.mid(i, j - i);
            i = j;
        } else if (c == QChar('/') && i + 1 < n && sql[i + 1] == QChar('*')) {
            int j = int(sql.indexOf(QStringLiteral("*/"), i + 2));
            j = j < 0 ? n : j + 2;
            out.text += sql.mid(i, j - i);
            i = j;
        } else if (c == QChar(':') && i + 1 < n && isNameChar(sql[i + 1]) && !sql[i + 1].isDigit()) {
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1).toUpper();
            out.markers << name;
            if (!out.names.contains(name))
                out.names << name;
            out.text += QChar('?');
            i = j;
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}
