/*
 * Turns a Firebird database into a list of text lines and reports how two such lists differ.
 * describeDatabase attaches to the file and passes one list to addStructure, which queries the
 * system tables, then to addRowsOfEveryTable, which reads the stored rows; addRows formats nearly
 * all of the lines. Engine-made numbers and padding are removed only once the list is full, and
 * sorting comes last, so that equal databases give equal lists. differences works on two finished
 * lists and needs no connection.
 */
#include "DatabaseDescription.h"

#include "FbClient.h"
#include "SelectRows.h"

#include <QMultiHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

// A null gets a sign of its own, so that it does not read the same as an empty string.
QString text(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("∅") : value.toString();
}

// One line a row of the select, its columns after the kind of line.
void addRows(QStringList& lines, fb::Attachment& db, const QString& kind, const QString& sql)
{
    for (const QVariantList& row : selectRows(db, sql)) {
        QStringList fields{kind};
        for (const QVariant& value : row)
            fields << text(value);
        // The padding expression in describeDatabase looks for this separator, so the two must
        // change together.
        lines << fields.join(QStringLiteral(" | "));
    }
}

// The columns of RDB$FIELDS that make a type, for the alias F.
const QString typeColumns = QStringLiteral(
    "F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_LENGTH, F.RDB$FIELD_SCALE, F.RDB$FIELD_PRECISION, F.RDB$CHARACTER_LENGTH, "
    "F.RDB$CHARACTER_SET_ID, F.RDB$COLLATION_ID, F.RDB$NULL_FLAG, F.RDB$DEFAULT_SOURCE, F.RDB$VALIDATION_SOURCE, F.RDB$COMPUTED_SOURCE, "
    "F.RDB$DIMENSIONS, F.RDB$SEGMENT_LENGTH");

// The constraints C of the tables of the scripts, not of the engine's own.
const QString ourConstraints = QStringLiteral(
    "C.RDB$RELATION_NAME NOT STARTING WITH 'RDB$' AND C.RDB$RELATION_NAME NOT STARTING WITH 'MON$' AND C.RDB$RELATION_NAME NOT STARTING WITH 'SEC$'");

// Adds one line per catalogue entry, led by its kind. COALESCE counts a null system flag as 0; a
// plain comparison with null would drop the row. Triggers are filtered on <> 1 instead, which
// keeps those with other non-zero flags. Columns and parameters carry the type details of their
// domain, because a name such as RDB$12 later becomes RDB$# and would no longer tell one type from
// another.
void addStructure(QStringList& lines, fb::Attachment& db)
{
    const struct {
        const char* kind;
        QString sql;
    } selects[] = {
        // The grants on domains that no longer exist are left out: Firebird 3 keeps the usage grant
        // of a computed column's domain when its view is dropped.
        {"database", QStringLiteral("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE")},
        {"relation",
            QStringLiteral("SELECT RDB$RELATION_NAME, RDB$RELATION_TYPE, RDB$VIEW_SOURCE, RDB$EXTERNAL_FILE FROM RDB$RELATIONS "
                           "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")},
        {"column",
            QStringLiteral("SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, RF.RDB$FIELD_POSITION, RF.RDB$FIELD_SOURCE, RF.RDB$NULL_FLAG, "
                           "RF.RDB$DEFAULT_SOURCE, RF.RDB$COLLATION_ID, RF.RDB$IDENTITY_TYPE, %1 FROM RDB$RELATION_FIELDS RF "
                           "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0")
                .arg(typeColumns)},
        {"domain", QStringLiteral("SELECT F.RDB$FIELD_NAME, %1 FROM RDB$FIELDS F WHERE COALESCE(F.RDB$SYSTEM_FLAG, 0) = 0").arg(typeColumns)},
        {"index",
            QStringLiteral("SELECT RDB$INDEX_NAME, RDB$RELATION_NAME, RDB$UNIQUE_FLAG, RDB$INDEX_TYPE, RDB$INDEX_INACTIVE, RDB$FOREIGN_KEY, "
                           "RDB$EXPRESSION_SOURCE, RDB$SEGMENT_COUNT FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")},
        {"segment",
            QStringLiteral("SELECT S.RDB$INDEX_NAME, S.RDB$FIELD_POSITION, S.RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS S "
                           "JOIN RDB$INDICES I ON I.RDB$INDEX_NAME = S.RDB$INDEX_NAME WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0")},
        {"constraint",
            QStringLiteral(
                "SELECT C.RDB$CONSTRAINT_NAME, C.RDB$CONSTRAINT_TYPE, C.RDB$RELATION_NAME, C.RDB$INDEX_NAME, C.RDB$DEFERRABLE, "
                "C.RDB$INITIALLY_DEFERRED, R.RDB$CONST_NAME_UQ, R.RDB$MATCH_OPTION, R.RDB$UPDATE_RULE, R.RDB$DELETE_RULE "
                "FROM RDB$RELATION_CONSTRAINTS C LEFT JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME WHERE %1")
                .arg(ourConstraints)},
        {"check",
            QStringLiteral("SELECT K.RDB$CONSTRAINT_NAME, K.RDB$TRIGGER_NAME FROM RDB$CHECK_CONSTRAINTS K "
                           "JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$CONSTRAINT_NAME = K.RDB$CONSTRAINT_NAME WHERE %1")
                .arg(ourConstraints)},
        {"trigger",
            QStringLiteral("SELECT RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, RDB$TRIGGER_INACTIVE, "
                           "RDB$FLAGS, RDB$SYSTEM_FLAG, RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) <> 1")},
        {"procedure",
            QStringLiteral("SELECT RDB$PROCEDURE_NAME, RDB$PROCEDURE_TYPE, RDB$PACKAGE_NAME, RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES "
                           "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")},
        {"parameter",
            QStringLiteral("SELECT P.RDB$PROCEDURE_NAME, P.RDB$PARAMETER_NAME, P.RDB$PARAMETER_TYPE, P.RDB$PARAMETER_NUMBER, "
                           "P.RDB$FIELD_SOURCE, P.RDB$DEFAULT_SOURCE, P.RDB$NULL_FLAG, P.RDB$PARAMETER_MECHANISM, P.RDB$RELATION_NAME, "
                           "P.RDB$FIELD_NAME, P.RDB$COLLATION_ID, %1 FROM RDB$PROCEDURE_PARAMETERS P "
                           "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE WHERE COALESCE(P.RDB$SYSTEM_FLAG, 0) = 0")
                .arg(typeColumns)},
        {"function",
            QStringLiteral("SELECT RDB$FUNCTION_NAME, RDB$PACKAGE_NAME, RDB$RETURN_ARGUMENT, RDB$DETERMINISTIC_FLAG, RDB$FUNCTION_SOURCE "
                           "FROM RDB$FUNCTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")},
        {"argument",
            QStringLiteral("SELECT A.RDB$FUNCTION_NAME, A.RDB$ARGUMENT_NAME, A.RDB$ARGUMENT_POSITION, A.RDB$FIELD_SOURCE, A.RDB$DEFAULT_SOURCE, "
                           "A.RDB$NULL_FLAG, A.RDB$ARGUMENT_MECHANISM, A.RDB$RELATION_NAME, A.RDB$FIELD_NAME FROM RDB$FUNCTION_ARGUMENTS A "
                           "WHERE COALESCE(A.RDB$SYSTEM_FLAG, 0) = 0")},
        {"package",
            QStringLiteral("SELECT RDB$PACKAGE_NAME, RDB$PACKAGE_HEADER_SOURCE, RDB$PACKAGE_BODY_SOURCE FROM RDB$PACKAGES "
                           "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")},
        {"exception", QStringLiteral("SELECT RDB$EXCEPTION_NAME, RDB$MESSAGE FROM RDB$EXCEPTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")},
        {"grant",
            QStringLiteral("SELECT RDB$USER, RDB$GRANTOR, RDB$PRIVILEGE, RDB$GRANT_OPTION, RDB$RELATION_NAME, RDB$FIELD_NAME, RDB$USER_TYPE, "
                           "RDB$OBJECT_TYPE FROM RDB$USER_PRIVILEGES P WHERE NOT (P.RDB$OBJECT_TYPE = 9 AND NOT EXISTS "
                           "(SELECT 1 FROM RDB$FIELDS F WHERE F.RDB$FIELD_NAME = P.RDB$RELATION_NAME))")},
    };
    for (const auto& select : selects)
        addRows(lines, db, QString::fromLatin1(select.kind), select.sql);
    // Generators need a query each, since the current value is not in the row read here. GEN_ID
    // with a step of 0 returns that value without advancing it. The name is trimmed because it
    // goes between double quotes in that query.
    for (const QVariantList& generator : selectRows(db,
             QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME), RDB$INITIAL_VALUE, RDB$GENERATOR_INCREMENT FROM RDB$GENERATORS "
                            "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        lines << QStringLiteral("generator | %1 | %2 | %3 | %4")
                     .arg(generator.value(0).toString(), text(generator.value(1)), text(generator.value(2)),
                         selectValue(db, QStringLiteral("SELECT GEN_ID(\"%1\", 0) FROM RDB$DATABASE").arg(generator.value(0).toString())).toString());
}

// Keeps persistent tables only: relation type 0 or null, with no view definition. Views, external
// tables and global temporary tables are described by their structure alone.
void addRowsOfEveryTable(QStringList& lines, fb::Attachment& db)
{
    const auto tables = selectRows(db,
        QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NULL AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                       "AND COALESCE(RDB$RELATION_TYPE, 0) = 0"));
    for (const QVariantList& table : tables) {
        const QString name = table.value(0).toString();
        // The other column of VERSION_BASE, DATE_EXEC, holds the time a script ran, which differs
        // between two databases built alike.
        const QString columns = name == QStringLiteral("VERSION_BASE") ? QStringLiteral("SCRIPT") : QStringLiteral("*");
        // The table name is part of the kind, so a line reads "row | PAYS | …" and equal rows of
        // two tables stay distinct. Identical rows of one table give identical lines, and their
        // number counts in the comparison.
        addRows(lines, db, QStringLiteral("row | ") + name, QStringLiteral("SELECT %1 FROM \"%2\"").arg(columns, name));
    }
}

} // namespace

QStringList describeDatabase(const QString& path)
{
    fb::ConnectParams params;
    params.location = path;
    auto db = fb::Attachment::attach(params);
    QStringList lines;
    addStructure(lines, *db);
    addRowsOfEveryTable(lines, *db);
    // INTEG_34 becomes INTEG_# and RDB$PRIMARY12 becomes RDB$PRIMARY#. The word boundaries spare
    // longer names such as CHECK_1_X. It applies to the whole line, sources and row values
    // included, so two databases that differ only in such a number compare as equal.
    static const QRegularExpression numbered(QStringLiteral("\\b(RDB\\$|RDB\\$PRIMARY|RDB\\$FOREIGN|INTEG_|CHECK_)\\d+\\b"));
    // Removes the blanks that fill fixed-length columns: "PAYS   | 0" becomes "PAYS | 0", the last
    // space being kept for the separator. Without the multiline option $ does not match at each
    // line of a multi-line source, so those inner line ends keep their blanks. Trailing blanks in
    // stored values are lost too, and are therefore not compared.
    static const QRegularExpression padding(QStringLiteral(" +(?= \\||$)"));
    for (QString& line : lines)
        line.replace(numbered, QStringLiteral("\\1#")).replace(padding, QString());
    // Must follow the replacements, which change the text being ordered; sorted earlier, lines
    // could keep an order that came from the engine's numbers. It also makes up for the selects
    // having no ORDER BY.
    lines.sort();
    return lines;
}

std::string differences(const QStringList& expected, const QStringList& actual)
{
    // Subtracts one list from the other, counting duplicates: A, A, B less A leaves A, B.
    const auto missing = [](const QStringList& from, const QStringList& in) {
        // Used as a bag of lines: the value 0 means nothing, and a repeated line is held once per
        // occurrence.
        QMultiHash<QString, int> left;
        for (const QString& line : in)
            left.insert(line, 0);
        QStringList out;
        for (const QString& line : from) {
            // Each match uses up one copy, so a further occurrence in from needs another copy to
            // match.
            if (const auto it = left.find(line); it != left.end())
                left.erase(it);
            else
                out << line.left(300);
        }
        // Whole lines are compared; only the report is shortened, to 20 lines of at most 300
        // characters. The minimum is needed because first() must not be asked for more than the
        // list holds.
        return out.first(std::min<qsizetype>(out.size(), 20)).join(QLatin1Char('\n'));
    };
    // The same subtraction is run both ways. A changed row therefore shows twice, its expected
    // form under "missing" and its actual one under "unexpected".
    return ("missing:\n" + missing(expected, actual) + "\nunexpected:\n" + missing(actual, expected)).toStdString();
}
