/*
 * Rewrites ":NAME" markers as "?" in a single pass and records which name each marker stands for.
 * The leading words first decide where markers count: nowhere in a PSQL module, only before the
 * body in an EXECUTE BLOCK, everywhere else otherwise. The pass then copies literals, quoted
 * identifiers and comments whole, so that nothing inside them is taken for a parameter.
 */
#include "SqlParams.h"

namespace {

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

// "$" may continue a name but not start one, as in RDB$NAME.
bool isIdentPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// End (one past) of a literal or identifier quoted by q that starts at i, with doubled quotes.
qsizetype skipQuoted(const QString& s, qsizetype i, QChar q)
{
    const qsizetype n = s.size();
    qsizetype j = i + 1;
    while (j < n) {
        if (s[j] == q) {
            // A doubled quote stands for one quote inside the text: 'it''s' is a single literal.
            if (j + 1 < n && s[j + 1] == q) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    // Without a closing quote, the rest of the text counts as quoted.
    return n;
}

// End of a Q'<...>' literal starting at i (s[i] is q or Q, s[i+1] is the quote).
qsizetype skipQString(const QString& s, qsizetype i)
{
    const qsizetype n = s.size();
    if (i + 2 >= n)
        return n;
    const QChar open = s[i + 2];
    // A bracket closes with its counterpart, any other character with itself.
    QChar close = open;
    if (open == QLatin1Char('('))
        close = QLatin1Char(')');
    else if (open == QLatin1Char('['))
        close = QLatin1Char(']');
    else if (open == QLatin1Char('{'))
        close = QLatin1Char('}');
    else if (open == QLatin1Char('<'))
        close = QLatin1Char('>');
    // The closer counts only with a quote right after it: q'(a)b)' goes on past the first ")" and
    // ends at the second.
    for (qsizetype j = i + 3; j + 1 < n; ++j)
        if (s[j] == close && s[j + 1] == QLatin1Char('\''))
            return j + 2;
    return n;
}

// The first words of the statement, upper case, past blanks and comments.
QStringList leadingWords(const QString& s, int count)
{
    QStringList words;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && words.size() < count) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            const qsizetype e = s.indexOf(QLatin1Char('\n'), i);
            i = e < 0 ? n : e + 1;
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const qsizetype e = s.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
        } else if (isIdentStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isIdentPart(s[j]))
                ++j;
            words << s.mid(i, j - i).toUpper();
            i = j;
        } else {
            // Anything else ends the search, so a text starting with "(" gives no words.
            break;
        }
    }
    return words;
}

} // namespace

ParsedSql ParseSqlParams(const QString& in)
{
    ParsedSql p;
    QString& out = p.sql;
    out.reserve(in.size());

    // The bodies of PSQL modules and of EXECUTE BLOCK use ":name" for their own variables.
    const QStringList head = leadingWords(in, 5);
    // Index of the word naming the kind of object: 1 in ALTER TRIGGER, 3 in CREATE OR ALTER
    // PROCEDURE.
    int w = 0;
    bool module = false;
    if (!head.isEmpty() && (head[0] == QLatin1String("CREATE") || head[0] == QLatin1String("ALTER") || head[0] == QLatin1String("RECREATE"))) {
        w = 1;
        if (head[0] == QLatin1String("CREATE") && head.size() > 2 && head[1] == QLatin1String("OR") && head[2] == QLatin1String("ALTER"))
            w = 3;
        static const QStringList kinds
            = {QStringLiteral("PROCEDURE"), QStringLiteral("TRIGGER"), QStringLiteral("FUNCTION"), QStringLiteral("PACKAGE")};
        module = head.size() > w && kinds.contains(head[w]);
    }
    const bool block = head.size() >= 2 && head[0] == QLatin1String("EXECUTE") && head[1] == QLatin1String("BLOCK");
    bool params = !module;
    int depth = 0;

    const qsizetype n = in.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = in[i];
        qsizetype j = -1;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // From here j is the end of a stretch to copy unchanged; it stays -1 when none starts
            // at i.
            j = skipQuoted(in, i, c);
        } else if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && i + 1 < n && in[i + 1] == QLatin1Char('\'')
            && (i == 0 || !isIdentPart(in[i - 1]))) {
            j = skipQString(in, i);
        } else if (c == QLatin1Char('-') && i + 1 < n && in[i + 1] == QLatin1Char('-')) {
            const qsizetype e = in.indexOf(QLatin1Char('\n'), i);
            // Stops before the line break, which the next turn copies as an ordinary character.
            j = e < 0 ? n : e;
        } else if (c == QLatin1Char('/') && i + 1 < n && in[i + 1] == QLatin1Char('*')) {
            const qsizetype e = in.indexOf(QLatin1String("*/"), i + 2);
            j = e < 0 ? n : e + 2;
        }
        if (j >= 0) {
            out += QStringView(in).mid(i, j - i);
            i = j;
            continue;
        }
        // "A = :ID OR B = :id" becomes "A = ? OR B = ?" with the one name ID and slots 0, 0: names
        // are compared without case and keep their first spelling.
        if (params && c == QLatin1Char(':') && i + 1 < n && isIdentStart(in[i + 1])) {
            j = i + 2;
            while (j < n && isIdentPart(in[j]))
                ++j;
            const QString name = in.mid(i + 1, j - i - 1);
            int index = -1;
            for (int k = 0; k < p.names.size(); ++k)
                if (p.names[k].compare(name, Qt::CaseInsensitive) == 0)
                    index = k;
            if (index < 0) {
                index = static_cast<int>(p.names.size());
                p.names << name;
            }
            p.slots.push_back(index);
            out += QLatin1Char('?');
            i = j;
            continue;
        }
        // Takes a slot too, so that slots stay in step with the markers; the character itself is
        // copied further down.
        if (params && c == QLatin1Char('?'))
            p.slots.push_back(-1);
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        // In the header of a block, words are copied whole, so the "AS" within a longer word is
        // not mistaken for the keyword. The depth test passes over one in parentheses, as in
        // CAST(:X AS INTEGER), which does not open the body.
        if (block && params && isIdentStart(c) && (i == 0 || !isIdentPart(in[i - 1]))) {
            j = i + 1;
            while (j < n && isIdentPart(in[j]))
                ++j;
            if (depth == 0 && QStringView(in).mid(i, j - i).compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0)
                params = false; // the body of the block starts here
            out += QStringView(in).mid(i, j - i);
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return p;
}
