// Tests of the Firebird client layer (platform/data/FbClient): each test creates its own database
// file in a temporary folder, through the embedded engine in SuperClassic mode.

#include "FbClientTestSupport.h"

#include "FbClient.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using fbtest::ensureEnvironment;

namespace {

// Runs the client layer against a real embedded engine: locations, environment, parameters, type
// conversions, transactions, errors and lifetimes. The fixture gives each of its tests a new file
// with table T and two committed rows, reached through db_; a test that needs a rival opens a
// second attachment from params(). Values go in as bound parameters and come back through execute,
// fetch and value, while nameOf checks the committed result from a transaction of its own. The
// environment has to be ready before the first attachment is made.
class FbClientTest : public ::testing::Test {
protected:
    // A fatal assertion here keeps the test body from running, so the tests may use db_ without
    // checking it. The two inserts leave "odd:name" NULL, which NamedParameters relies on, and
    // keys 1 and 2 are the ones later tests collide with.
    void SetUp() override
    {
        ensureEnvironment();
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("test.fdb"));
        db_ = fb::Attachment::create(params());
        db_->executeImmediate(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), \"odd:name\" VARCHAR(10))"));
        db_->executeImmediate(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (1, 'one')"));
        db_->executeImmediate(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (2, 'two')"));
    }

    // Only the location is set, since the embedded engine needs no login here. Tests change the
    // returned copy to reach another file or to set other options.
    fb::ConnectParams params() const
    {
        fb::ConnectParams p;
        p.location = path_;
        return p;
    }

    // Reads in a new read-only transaction, so a change shows up here only once it is committed. A
    // missing row and a NULL name give different texts, so a test cannot mistake one for the
    // other.
    QString nameOf(fb::Attachment& db, int id)
    {
        auto tr = db.startTransaction(true);
        fb::Statement s(db, *tr, QStringLiteral("SELECT NAME FROM T WHERE ID = :ID"));
        s.bind(QStringLiteral("ID"), id);
        s.execute();
        if (!s.fetch())
            return QStringLiteral("<no row>");
        return s.value(0).isNull() ? QStringLiteral("<null>") : s.value(0).toString();
    }

    QTemporaryDir dir_;
    QString path_;
    // Declared after dir_ and therefore destroyed before it: the database is closed by the time
    // the temporary folder is deleted.
    std::unique_ptr<fb::Attachment> db_;
};

} // namespace

// The text before a colon decides. "serveur:C:\Data\X.GDB" has a host name before its first colon
// and counts as a server, while "C:\Data\X.GDB" has a single letter there, a drive, and stays a
// file. A path that begins with a slash is a file even with a colon further on, and an empty
// location is no server.
TEST(FbClientLocation, ServerOrFile)
{
    EXPECT_TRUE(fb::isServerLocation(QStringLiteral("localhost:/data/x.fdb")));
    EXPECT_TRUE(fb::isServerLocation(QStringLiteral("127.0.0.1/3050:/data/x.fdb")));
    EXPECT_TRUE(fb::isServerLocation(QStringLiteral("serveur:C:\\Data\\X.GDB")));
    EXPECT_TRUE(fb::isServerLocation(QStringLiteral("serveur/gds_db:alias")));
    EXPECT_TRUE(fb::isServerLocation(QStringLiteral("inet://host/data/x.fdb")));
    EXPECT_FALSE(fb::isServerLocation(QStringLiteral("/data/x.fdb")));
    EXPECT_FALSE(fb::isServerLocation(QStringLiteral("/data/odd:name.fdb")));
    EXPECT_FALSE(fb::isServerLocation(QStringLiteral("C:\\Data\\X.GDB")));
    EXPECT_FALSE(fb::isServerLocation(QStringLiteral("c:/Data/X.GDB")));
    EXPECT_FALSE(fb::isServerLocation(QStringLiteral("relative/x.fdb")));
    EXPECT_FALSE(fb::isServerLocation(QString()));
}

TEST(FbClientEnvironment, ConfigFolder)
{
    const QString dir = ensureEnvironment();
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD"), QDir(dir).absolutePath());
    QFile conf(QDir(dir).filePath(QStringLiteral("firebird.conf")));
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(conf.readAll().contains("ServerMode = SuperClassic"));
    // exists() follows a link and isSymLink() does not, so the pair of checks also catches a link
    // that points nowhere.
    for (const char* name : {"plugins", "firebird.msg"}) {
        const QFileInfo link(QDir(dir).filePath(QLatin1String(name)));
        EXPECT_TRUE(link.isSymLink()) << name;
        EXPECT_TRUE(link.exists()) << name; // the target is there
    }
    EXPECT_TRUE(QFileInfo::exists(QDir(dir).filePath(QStringLiteral("plugins/libEngine12.so"))));
    // The character sets' library is a copy: the engine loads none of them through a link.
    const QFileInfo intl(QDir(dir).filePath(QStringLiteral("intl/libfbintl.so")));
    EXPECT_TRUE(intl.isFile());
    EXPECT_FALSE(intl.isSymLink());
    EXPECT_FALSE(QFileInfo(QDir(dir).filePath(QStringLiteral("intl"))).isSymLink());
    // The engine keeps its lock files in the folder's own lock folder, not in the machine's.
    const QString locks = QDir(dir).filePath(QStringLiteral("lock"));
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD_LOCK"), locks);
    QTemporaryDir base;
    fb::ConnectParams p;
    p.location = base.filePath(QStringLiteral("verrous.fdb"));
    // Creating, detaching and attaching again makes the engine do real work, so that its lock
    // files appear. The attachment of the next line is a temporary that ends with its statement;
    // the files must still be in the folder afterwards.
    fb::Attachment::create(p)->detach();
    fb::Attachment::attach(p);
    EXPECT_FALSE(QDir(locks).entryList(QDir::Files).isEmpty());
    // Later calls change nothing.
    QTemporaryDir other;
    // The environment is set once per process. A second call with another folder must neither move
    // FIREBIRD nor create that folder.
    fb::prepareEnvironment(other.filePath(QStringLiteral("conf")));
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD"), QDir(dir).absolutePath());
    EXPECT_FALSE(QFileInfo::exists(other.filePath(QStringLiteral("conf"))));
}

// The "é" of "Dupré" is what matters: it is byte E9 in WIN1252, ISO8859_1 and WIN1250 but 82 in
// DOS850, so a missing or wrong conversion shows up as a changed letter or an error.
TEST(FbClientEnvironment, EveryCharacterSetAnOlderProgramLeftIsInstalled)
{
    ensureEnvironment();
    QTemporaryDir dossier;
    for (const char* jeu : {"WIN1252", "ISO8859_1", "DOS850", "WIN1250", "NONE"}) {
        SCOPED_TRACE(jeu);
        fb::ConnectParams p;
        p.location = dossier.filePath(QString::fromLatin1(jeu) + QStringLiteral(".fdb"));
        const auto base = fb::Attachment::create(p);
        // This has to come before CREATE TABLE: a column takes the default character set in force
        // when it is created, and NOM names none itself.
        base->executeDdl(QStringLiteral("ALTER DATABASE SET DEFAULT CHARACTER SET ") + QString::fromLatin1(jeu));
        base->executeDdl(QStringLiteral("CREATE TABLE T (NOM VARCHAR(20))"));
        base->executeImmediate(QStringLiteral("INSERT INTO T (NOM) VALUES (:NOM)"), {{QStringLiteral("NOM"), QStringLiteral("Dupré")}});
        auto tr = base->startTransaction(true);
        fb::Statement s(*base, *tr, QStringLiteral("SELECT NOM FROM T"));
        s.execute();
        ASSERT_TRUE(s.fetch());
        EXPECT_EQ(s.value(0).toString(), QStringLiteral("Dupré"));
    }
}

TEST_F(FbClientTest, NamedParameters)
{
    auto tr = db_->startTransaction();
    fb::Statement s(*db_, *tr,
        QStringLiteral("SELECT CAST(:A AS INTEGER) + CAST(:b AS INTEGER) * 10 + CAST(:a AS INTEGER) * 100, 'x:y''s :z', \"odd:name\", ID\n"
                       "FROM T -- :c is a comment\n"
                       "WHERE /* :d too */ ID = :b OR NAME = ':e'"));
    // :A and :a are one parameter, listed once under its first spelling, and the second :b adds
    // nothing. The colons inside the string literals, the quoted identifier and both kinds of
    // comment yield no parameter.
    EXPECT_EQ(s.paramNames(), QStringList({QStringLiteral("A"), QStringLiteral("b")}));
    EXPECT_TRUE(s.isSelect());
    s.bind(QStringLiteral("a"), 3); // names are case insensitive
    // Positions count from 0 in the order of paramNames(), so 1 is "b".
    s.bind(1, 2);
    s.execute();
    ASSERT_TRUE(s.fetch());
    // A = 3 and b = 2 give 3 + 2 * 10 + 3 * 100 = 323; the single bind of "a" must reach both of
    // its places.
    EXPECT_EQ(s.value(0).toInt(), 3 + 20 + 300);
    EXPECT_EQ(s.value(1).toString(), QStringLiteral("x:y's :z"));
    EXPECT_TRUE(s.value(2).isNull());
    EXPECT_EQ(s.value(3).toInt(), 2);
    EXPECT_FALSE(s.fetch());
    // Fetching past the end keeps returning false instead of failing.
    EXPECT_FALSE(s.fetch());

    ASSERT_EQ(s.columns().size(), 4u);
    EXPECT_EQ(s.columns()[2].name, QStringLiteral("odd:name"));
    EXPECT_EQ(s.columns()[2].relation, QStringLiteral("T"));
    EXPECT_EQ(s.columns()[2].length, 10);
    EXPECT_EQ(s.columns()[3].name, QStringLiteral("ID"));
    EXPECT_EQ(s.columns()[3].type, fb::ColumnType::Integer);
    EXPECT_FALSE(s.columns()[3].nullable);

    // Executing again with other values, in another transaction.
    auto tr2 = db_->startTransaction(true);
    s.bind(QStringLiteral("A"), 0);
    s.bind(QStringLiteral("B"), 1);
    // The statement is not prepared again: it moves to tr2 with its new values. A = 0 and b = 1
    // give 0 + 10 + 0 = 10, and the WHERE clause now finds row 1.
    s.execute(*tr2);
    ASSERT_TRUE(s.fetch());
    EXPECT_EQ(s.value(0).toInt(), 10);
    EXPECT_EQ(s.value(3).toInt(), 1);
    // After close() a fetch reports the end of the rows; it does not throw.
    s.close();
    EXPECT_FALSE(s.fetch());

    EXPECT_THROW(s.bind(QStringLiteral("nope"), 1), fb::Error);
    // There are two parameters, at 0 and 1, so position 2 is refused just like an unknown name.
    EXPECT_THROW(s.bind(2, 1), fb::Error);
}

TEST_F(FbClientTest, AliasAndUnboundParameterIsNull)
{
    auto tr = db_->startTransaction();
    fb::Statement s(*db_, *tr, QStringLiteral("SELECT COUNT(*) AS HOW_MANY, CAST(:X AS INTEGER) AS X FROM T"));
    // :X was never bound. Execution goes ahead and sends NULL for it, so a forgotten bind raises
    // no error.
    s.execute();
    ASSERT_TRUE(s.fetch());
    EXPECT_EQ(s.columns()[0].name, QStringLiteral("HOW_MANY"));
    EXPECT_EQ(s.columns()[0].type, fb::ColumnType::BigInt);
    EXPECT_EQ(s.value(0), QVariant(qlonglong(2)));
    EXPECT_TRUE(s.value(1).isNull());
    // Unlike a fetch past the last row, a column index past the end is an error.
    EXPECT_THROW(s.value(2), fb::Error);
}

TEST_F(FbClientTest, RoundTripOfEachType)
{
    db_->executeImmediate(
        QStringLiteral("CREATE TABLE ALLTYPES (ID INTEGER NOT NULL PRIMARY KEY, S VARCHAR(20), C CHAR(10), SI SMALLINT, I INTEGER,"
                       " BI BIGINT, F FLOAT, D DOUBLE PRECISION, N NUMERIC(18,4), N2 NUMERIC(9,2), DE DECIMAL(4,1), B BOOLEAN,"
                       " DT DATE, TM TIME, TS TIMESTAMP, TXT BLOB SUB_TYPE TEXT, BIN BLOB SUB_TYPE BINARY, OC CHAR(4) CHARACTER SET OCTETS)"));
    const QString accented = QStringLiteral("Éléonore à Noël – ça 😀");
    QString bigText;
    while (bigText.toUtf8().size() <= 70 * 1024)
        bigText += QStringLiteral("Ligne accentuée : éèàùç ŒÆ %1\n").arg(bigText.size());
    // 7 and 256 have no common factor, so i * 7 % 256 runs through all 256 byte values, zero
    // included. The 70,000 bytes also exceed the 65,535 that fit in one blob segment.
    QByteArray binary;
    for (int i = 0; i < 70000; ++i)
        binary.append(static_cast<char>(i * 7 % 256));
    const QDate date(2024, 2, 29);
    const QTime time(23, 59, 58, 123);
    const QDateTime stamp(QDate(1999, 12, 31), QTime(8, 5, 3, 7));

    const QString insert
        = QStringLiteral("INSERT INTO ALLTYPES VALUES (:ID, :S, :C, :SI, :I, :BI, :F, :D, :N, :N2, :DE, :B, :DT, :TM, :TS, :TXT, :BIN, :OC)");
    EXPECT_EQ(db_->executeImmediate(insert,
                  {{"ID", 1}, {"S", accented.left(20)}, {"C", QStringLiteral("éàü")}, {"SI", -32768}, {"I", 2147483647},
                      {"BI", qlonglong(-9223372036854775807LL)}, {"F", 1.5}, {"D", 3.141592653589793}, {"N", QStringLiteral("12345678901234.5678")},
                      {"N2", 1.005}, {"DE", -12.35}, {"B", true}, {"DT", date}, {"TM", time}, {"TS", stamp}, {"TXT", bigText}, {"BIN", binary},
                      {"OC", QByteArray("\x01\x02", 2)}}),
        1);
    // NULL for every column but the key.
    std::vector<std::pair<QString, QVariant>> nulls = {{"ID", 2}};
    // An invalid QVariant stands for SQL NULL whatever the column's type. The names must match the
    // parameters of the insert, since binding an unknown one throws.
    for (const char* name : {"S", "C", "SI", "I", "BI", "F", "D", "N", "N2", "DE", "B", "DT", "TM", "TS", "TXT", "BIN", "OC"})
        nulls.emplace_back(QLatin1String(name), QVariant());
    EXPECT_EQ(db_->executeImmediate(insert, nulls), 1);

    auto tr = db_->startTransaction(true);
    fb::Statement s(*db_, *tr, QStringLiteral("SELECT * FROM ALLTYPES ORDER BY ID"));
    s.execute();
    ASSERT_TRUE(s.fetch());
    EXPECT_EQ(s.value(0), QVariant(1));
    EXPECT_EQ(s.value(1), QVariant(accented.left(20)));
    EXPECT_EQ(s.value(2), QVariant(QStringLiteral("éàü"))); // CHAR(10) right-trimmed
    EXPECT_EQ(s.value(3), QVariant(-32768));
    EXPECT_EQ(s.value(4), QVariant(2147483647));
    EXPECT_EQ(s.value(5), QVariant(qlonglong(-9223372036854775807LL)));
    EXPECT_EQ(s.value(6).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(s.value(6).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(s.value(7).toDouble(), 3.141592653589793);
    EXPECT_EQ(s.value(8).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(s.value(8).toDouble(), 12345678901234.5678);
    // The nearest double to 1.005 lies just below it, so rounding the binary value to two decimals
    // would give 1.00.
    EXPECT_DOUBLE_EQ(s.value(9).toDouble(), 1.01); // rounded half up on the decimal digits
    // Negative values round away from zero too: -12.35 becomes -12.4, not -12.3.
    EXPECT_DOUBLE_EQ(s.value(10).toDouble(), -12.4);
    EXPECT_EQ(s.value(11), QVariant(true));
    EXPECT_EQ(s.value(12), QVariant(date));
    EXPECT_EQ(s.value(13), QVariant(time));
    EXPECT_EQ(s.value(14), QVariant(stamp));
    EXPECT_EQ(s.value(15).typeId(), QMetaType::QString);
    EXPECT_EQ(s.value(15).toString(), bigText);
    EXPECT_EQ(s.value(16).typeId(), QMetaType::QByteArray);
    EXPECT_EQ(s.value(16).toByteArray(), binary);
    // Bytes are not treated like text: CHAR(4) in OCTETS is filled up with zero bytes, and these
    // stay in the result, whereas the blanks of an ordinary CHAR are trimmed.
    EXPECT_EQ(s.value(17).toByteArray(), QByteArray("\x01\x02\x00\x00", 4));
    ASSERT_TRUE(s.fetch());
    EXPECT_EQ(s.value(0), QVariant(2));
    for (int c = 1; c < 18; ++c)
        EXPECT_TRUE(s.value(c).isNull()) << "column " << c;
    EXPECT_FALSE(s.fetch());

    const auto& cols = s.columns();
    ASSERT_EQ(cols.size(), 18u);
    EXPECT_EQ(cols[1].type, fb::ColumnType::String);
    // The length is in characters, as declared, not in the bytes that the character set may need.
    EXPECT_EQ(cols[1].length, 20);
    EXPECT_EQ(cols[2].type, fb::ColumnType::String);
    EXPECT_EQ(cols[2].length, 10);
    EXPECT_EQ(cols[3].type, fb::ColumnType::SmallInt);
    EXPECT_EQ(cols[4].type, fb::ColumnType::Integer);
    EXPECT_EQ(cols[5].type, fb::ColumnType::BigInt);
    EXPECT_EQ(cols[6].type, fb::ColumnType::Float);
    EXPECT_EQ(cols[7].type, fb::ColumnType::Double);
    EXPECT_EQ(cols[8].type, fb::ColumnType::Numeric);
    // The scale is given as a positive number of decimals, although Firebird's own descriptions
    // carry it as a negative exponent.
    EXPECT_EQ(cols[8].scale, 4);
    EXPECT_EQ(cols[9].scale, 2);
    EXPECT_EQ(cols[10].type, fb::ColumnType::Numeric);
    EXPECT_EQ(cols[11].type, fb::ColumnType::Boolean);
    EXPECT_EQ(cols[12].type, fb::ColumnType::Date);
    EXPECT_EQ(cols[13].type, fb::ColumnType::Time);
    EXPECT_EQ(cols[14].type, fb::ColumnType::Timestamp);
    EXPECT_EQ(cols[15].type, fb::ColumnType::Text);
    EXPECT_EQ(cols[16].type, fb::ColumnType::Blob);
    EXPECT_EQ(cols[0].name, QStringLiteral("ID"));
    EXPECT_EQ(cols[8].name, QStringLiteral("N"));
    EXPECT_EQ(cols[8].relation, QStringLiteral("ALLTYPES"));
    EXPECT_FALSE(cols[0].nullable);
    EXPECT_TRUE(cols[1].nullable);
}

// A round trip cannot reveal an encoding mistake that decoding undoes. Here the engine builds the
// first three values from literals, so decoding is tested alone, and in the fourth column it
// compares a bound date itself, so encoding is tested alone.
TEST_F(FbClientTest, DatesMatchTheEngine)
{
    auto tr = db_->startTransaction(true);
    fb::Statement s(*db_, *tr,
        QStringLiteral("SELECT CAST('2024-01-15' AS DATE), CAST('13:45:07.5' AS TIME), CAST('1858-11-17 00:00:01' AS TIMESTAMP),"
                       " CAST(:D AS DATE) = DATE '2001-09-11' FROM RDB$DATABASE"));
    s.bind(QStringLiteral("D"), QDate(2001, 9, 11));
    s.execute();
    ASSERT_TRUE(s.fetch());
    EXPECT_EQ(s.value(0).toDate(), QDate(2024, 1, 15));
    EXPECT_EQ(s.value(1).toTime(), QTime(13, 45, 7, 500));
    // 17 November 1858 is day zero of Firebird's calendar, so this value has a day number of 0 and
    // a time of one second.
    EXPECT_EQ(s.value(2).toDateTime(), QDateTime(QDate(1858, 11, 17), QTime(0, 0, 1)));
    EXPECT_EQ(s.value(3), QVariant(true));
}

TEST_F(FbClientTest, ConversionsOfOtherTypes)
{
    db_->executeImmediate(QStringLiteral(
        "CREATE TABLE CONV (I INTEGER, S VARCHAR(30), C CHAR(3), N NUMERIC(9,2), TS TIMESTAMP, D DATE, B BOOLEAN, TXT BLOB SUB_TYPE TEXT)"));
    const QString insert = QStringLiteral("INSERT INTO CONV VALUES (:I, :S, :C, :N, :TS, :D, :B, :TXT)");
    // Text for a number may have blanks around it and a comma as decimal sign: "3,14159" reaches
    // NUMERIC(9,2) as 3.14. "oui" counts as true, and a date without a time becomes midnight.
    db_->executeImmediate(insert,
        {{"I", QStringLiteral(" 42 ")}, {"S", 12.5}, {"C", 7}, {"N", QStringLiteral("3,14159")}, {"TS", QDate(2020, 5, 17)},
            {"D", QStringLiteral("2021-03-04")}, {"B", QStringLiteral("oui")}, {"TXT", 123}});
    // A QDateTime bound to a DATE column loses its time of day, and bytes bound to a text blob are
    // taken as text.
    db_->executeImmediate(insert,
        {{"I", 2.5}, {"S", QDate(2020, 1, 2)}, {"C", QChar(u'x')}, {"N", qlonglong(5)}, {"TS", QStringLiteral("2020-05-17T10:11:12")},
            {"D", QDateTime(QDate(2022, 2, 2), QTime(23, 0))}, {"B", 0}, {"TXT", QByteArray("raw")}});
    // C, D, B and TXT are left unbound here and become NULL. An empty or blank text is NULL for a
    // number, but for S it remains text.
    db_->executeImmediate(insert, {{"I", QString()}, {"S", QString()}, {"N", QStringLiteral("  ")}, {"TS", QDateTime()}});

    auto tr = db_->startTransaction(true);
    // The keys sort as 3, 42, NULL, so the row inserted second is read first and the one with the
    // blank values last.
    fb::Statement s(*db_, *tr, QStringLiteral("SELECT * FROM CONV ORDER BY I NULLS LAST"));
    s.execute();
    ASSERT_TRUE(s.fetch());
    EXPECT_EQ(s.value(0), QVariant(3)); // 2.5 rounds half away from zero
    EXPECT_EQ(s.value(1), QVariant(QStringLiteral("2020-01-02")));
    EXPECT_EQ(s.value(2), QVariant(QStringLiteral("x")));
    EXPECT_DOUBLE_EQ(s.value(3).toDouble(), 5.0);
    EXPECT_EQ(s.value(4).toDateTime(), QDateTime(QDate(2020, 5, 17), QTime(10, 11, 12)));
    EXPECT_EQ(s.value(5).toDate(), QDate(2022, 2, 2));
    EXPECT_EQ(s.value(6), QVariant(false));
    EXPECT_EQ(s.value(7), QVariant(QStringLiteral("raw")));
    ASSERT_TRUE(s.fetch());
    EXPECT_EQ(s.value(0), QVariant(42));
    EXPECT_EQ(s.value(1), QVariant(QStringLiteral("12.5")));
    EXPECT_EQ(s.value(2), QVariant(QStringLiteral("7")));
    EXPECT_DOUBLE_EQ(s.value(3).toDouble(), 3.14);
    EXPECT_EQ(s.value(4).toDateTime(), QDateTime(QDate(2020, 5, 17), QTime(0, 0)));
    EXPECT_EQ(s.value(5).toDate(), QDate(2021, 3, 4));
    EXPECT_EQ(s.value(6), QVariant(true));
    EXPECT_EQ(s.value(7), QVariant(QStringLiteral("123")));
    ASSERT_TRUE(s.fetch());
    EXPECT_TRUE(s.value(0).isNull()); // blank text to INTEGER is NULL
    EXPECT_EQ(s.value(1), QVariant(QString())); // an empty string stays an empty string
    EXPECT_FALSE(s.value(1).isNull());
    EXPECT_TRUE(s.value(3).isNull());
    EXPECT_TRUE(s.value(4).isNull()); // an invalid QDateTime is NULL
    EXPECT_FALSE(s.fetch());

    try {
        // The message has to name the parameter, so that a caller who binds many values can tell
        // which one was refused.
        db_->executeImmediate(insert, {{"I", QStringLiteral("douze")}});
        FAIL() << "no error";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral(":I"))) << e.message().toStdString();
    }
    try {
        // NUMERIC(9,2) is kept as a 32-bit integer counting hundredths. 1e12 would need 1e14
        // there, far above 2,147,483,647, and must be refused rather than wrapped.
        db_->executeImmediate(insert, {{"N", 1e12}});
        FAIL() << "no error";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("out of range"))) << e.message().toStdString();
    }
    try {
        // Four characters do not fit CHAR(3): the value is rejected, not cut to "abc".
        db_->executeImmediate(insert, {{"C", QStringLiteral("abcd")}});
        FAIL() << "no error";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.has(335544914)) << e.message().toStdString(); // string right truncation
    }
}

TEST_F(FbClientTest, ErrorCarriesTheStatus)
{
    auto tr = db_->startTransaction();
    try {
        // The statement is prepared in its constructor, so a wrong table name fails right here,
        // before any bind or execute.
        fb::Statement s(*db_, *tr, QStringLiteral("SELECT * FROM NO_SUCH_TABLE"));
        FAIL() << "no error";
    } catch (const fb::Error& e) {
        EXPECT_EQ(e.sqlCode(), -204);
        ASSERT_FALSE(e.codes().empty());
        EXPECT_EQ(e.codes().front(), 335544569L); // dsql_error
        EXPECT_TRUE(e.message().contains(QStringLiteral("NO_SUCH_TABLE"))) << e.message().toStdString();
        // The engine reports several entries for one failure. They are joined by line breaks, with
        // none after the last.
        EXPECT_TRUE(e.message().contains(QLatin1Char('\n'))) << e.message().toStdString();
        EXPECT_FALSE(e.message().endsWith(QLatin1Char('\n')));
        EXPECT_STREQ(e.what(), e.message().toStdString().c_str());
    }
    try {
        // Key 1 was already stored by SetUp, so this breaks the primary key.
        db_->executeImmediate(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
        FAIL() << "no error";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.has(fb::gds::unique_key)) << e.message().toStdString();
        EXPECT_EQ(e.sqlCode(), -803);
    }
}

TEST_F(FbClientTest, AffectedRows)
{
    EXPECT_EQ(db_->executeImmediate(QStringLiteral("UPDATE T SET NAME = NAME || '!'")), 2);
    // Finding no row to delete is a normal result of 0, not an error. DDL gives 0 as well.
    EXPECT_EQ(db_->executeImmediate(QStringLiteral("DELETE FROM T WHERE ID = :ID"), {{"ID", 7}}), 0);
    EXPECT_EQ(db_->executeImmediate(QStringLiteral("CREATE TABLE U (X INTEGER)")), 0);
    auto tr = db_->startTransaction();
    fb::Statement s(*db_, *tr, QStringLiteral("DELETE FROM T WHERE ID = :ID"));
    EXPECT_FALSE(s.isSelect());
    s.bind(QStringLiteral("ID"), 2);
    s.execute();
    EXPECT_EQ(s.affectedRows(), 1);
    // A statement without a result has nothing to fetch and answers false at once.
    EXPECT_FALSE(s.fetch());
}

TEST_F(FbClientTest, TransactionEnds)
{
    {
        auto tr = db_->startTransaction();
        fb::Statement s(*db_, *tr, QStringLiteral("UPDATE T SET NAME = 'changed' WHERE ID = 1"));
        s.execute();
        EXPECT_TRUE(tr->active());
    } // rolled back by the destructor
    EXPECT_EQ(nameOf(*db_, 1), QStringLiteral("one"));

    auto tr = db_->startTransaction();
    fb::Statement s(*db_, *tr, QStringLiteral("UPDATE T SET NAME = :NAME WHERE ID = 1"));
    s.bind(QStringLiteral("NAME"), QStringLiteral("rolled back"));
    s.execute();
    tr->rollback();
    EXPECT_FALSE(tr->active());
    // A rollback after the end does nothing, so cleanup code may call it twice. A commit after the
    // end throws, because the caller would otherwise believe the change was saved.
    EXPECT_NO_THROW(tr->rollback());
    EXPECT_THROW(tr->commit(), fb::Error);
    EXPECT_THROW(s.execute(), fb::Error); // its transaction is over
    EXPECT_EQ(nameOf(*db_, 1), QStringLiteral("one"));

    auto tr2 = db_->startTransaction();
    s.bind(QStringLiteral("NAME"), QStringLiteral("committed"));
    // The prepared statement outlives its transaction: given a live one, it runs again with its
    // new value.
    s.execute(*tr2);
    tr2->commit();
    EXPECT_FALSE(tr2->active());
    EXPECT_EQ(nameOf(*db_, 1), QStringLiteral("committed"));

    auto ro = db_->startTransaction(true);
    fb::Statement w(*db_, *ro, QStringLiteral("UPDATE T SET NAME = 'x'"));
    // Preparing an update in a read-only transaction is accepted; the refusal comes when it is
    // executed.
    EXPECT_THROW(w.execute(), fb::Error); // read-only transaction
}

TEST_F(FbClientTest, FailedStatementRollsBack)
{
    // The block inserts 3, then fails on its second insert: nothing of it stays. Its body keeps
    // its own ":V" (a variable, not a parameter).
    const QString block = QStringLiteral("EXECUTE BLOCK (X INTEGER = :X) AS DECLARE V INTEGER; BEGIN V = :X; "
                                         "INSERT INTO T (ID, NAME) VALUES (:V, 'three'); INSERT INTO T (ID, NAME) VALUES (:V - 2, 'dup'); END");
    // With X = 3 the second insert uses key 3 - 2 = 1, which SetUp already stored.
    try {
        db_->executeImmediate(block, {{"X", 3}});
        FAIL() << "no error";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.has(fb::gds::unique_key)) << e.message().toStdString();
    }
    EXPECT_EQ(nameOf(*db_, 3), QStringLiteral("<no row>"));
    // The same block that does not fail commits.
    db_->executeImmediate(block, {{"X", 10}});
    EXPECT_EQ(nameOf(*db_, 10), QStringLiteral("three"));
    // X = 10 leads to keys 10 and 8, both free, so this time the two rows stay.
    EXPECT_EQ(nameOf(*db_, 8), QStringLiteral("dup"));
}

TEST_F(FbClientTest, Procedures)
{
    // The body's ":A" and ":B" are its own: no parameter is made of them.
    db_->executeImmediate(QStringLiteral("CREATE PROCEDURE ADD_UP (A INTEGER, B INTEGER) RETURNS (TOTAL INTEGER, LABEL VARCHAR(20)) AS\n"
                                         "BEGIN TOTAL = :A + :B; LABEL = 'sum: ' || :TOTAL; END"));
    db_->executeImmediate(QStringLiteral("CREATE PROCEDURE COUNT_TO (N INTEGER) RETURNS (I INTEGER) AS\n"
                                         "BEGIN I = 1; WHILE (I <= N) DO BEGIN SUSPEND; I = I + 1; END END"));
    auto tr = db_->startTransaction();
    fb::Statement p(*db_, *tr, QStringLiteral("EXECUTE PROCEDURE ADD_UP(:A, :B)"));
    // EXECUTE PROCEDURE gives at most one row and opens no cursor, so it does not count as a
    // select, although its output columns are known once it is prepared.
    EXPECT_FALSE(p.isSelect());
    ASSERT_EQ(p.columns().size(), 2u);
    EXPECT_EQ(p.columns()[0].name, QStringLiteral("TOTAL"));
    p.bind(QStringLiteral("A"), 2);
    p.bind(QStringLiteral("B"), 40);
    p.execute();
    EXPECT_EQ(p.value(0), QVariant(42)); // readable without fetch()
    EXPECT_EQ(p.value(1), QVariant(QStringLiteral("sum: 42")));
    ASSERT_TRUE(p.fetch()); // and once through fetch()
    EXPECT_EQ(p.value(0), QVariant(42));
    EXPECT_FALSE(p.fetch());

    fb::Statement q(*db_, *tr, QStringLiteral("SELECT I FROM COUNT_TO(:N)"));
    EXPECT_TRUE(q.isSelect());
    q.bind(QStringLiteral("N"), 3);
    q.execute();
    int sum = 0, rows = 0;
    // COUNT_TO suspends once per number, so N = 3 delivers 1, 2 and 3 as separate rows with the
    // sum 6.
    while (q.fetch()) {
        sum += q.value(0).toInt();
        ++rows;
    }
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(sum, 6);

    // INSERT with RETURNING behaves like EXECUTE PROCEDURE: its row can be read straight after
    // execute() and fetched once, and it still reports the inserted row as affected.
    fb::Statement r(*db_, *tr, QStringLiteral("INSERT INTO T (ID, NAME) VALUES (:ID, :NAME) RETURNING ID, UPPER(NAME) AS BIG"));
    EXPECT_FALSE(r.isSelect());
    r.bind(QStringLiteral("ID"), 4);
    r.bind(QStringLiteral("NAME"), QStringLiteral("quatre"));
    r.execute();
    EXPECT_EQ(r.affectedRows(), 1);
    EXPECT_EQ(r.columns()[1].name, QStringLiteral("BIG"));
    EXPECT_EQ(r.value(1), QVariant(QStringLiteral("QUATRE")));
    ASSERT_TRUE(r.fetch());
    EXPECT_EQ(r.value(0), QVariant(4));
    EXPECT_FALSE(r.fetch());
}

TEST_F(FbClientTest, ExecuteDdlRunsTheTextAsWritten)
{
    // No parameters are looked for in this text, so the :A of the body reaches the engine
    // unchanged as the procedure's own variable.
    db_->executeDdl(QStringLiteral("CREATE OR ALTER PROCEDURE TWICE (A INTEGER) RETURNS (R INTEGER) AS BEGIN R = :A * 2; END"));
    auto tr = db_->startTransaction();
    fb::Statement p(*db_, *tr, QStringLiteral("EXECUTE PROCEDURE TWICE(:A)"));
    p.bind(QStringLiteral("A"), 21);
    p.execute();
    EXPECT_EQ(p.value(0), QVariant(42));
    tr->commit();

    // The colon and the question mark inside the literal must arrive as plain characters. The row
    // is visible to nameOf afterwards, so the call has committed.
    db_->executeDdl(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (6, ':six?')"));
    EXPECT_EQ(nameOf(*db_, 6), QStringLiteral(":six?"));
    // A failure rolls back: nothing of the block stays.
    EXPECT_THROW(
        db_->executeDdl(QStringLiteral("EXECUTE BLOCK AS BEGIN INSERT INTO T (ID) VALUES (7); INSERT INTO T (ID) VALUES (7); END")), fb::Error);
    EXPECT_EQ(nameOf(*db_, 7), QStringLiteral("<no row>"));
}

TEST_F(FbClientTest, ExecuteDdlInTheCallersTransactionLandsWithItsCommitOnly)
{
    const QString count = QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('U1', 'U2')");
    // Counts through a transaction of its own and therefore sees committed tables only. -1 would
    // mean that the query gave no row, which differs from a count of 0.
    const auto tables = [&] {
        auto tr = db_->startTransaction(true);
        fb::Statement s(*db_, *tr, count);
        s.execute();
        return s.fetch() ? s.value(0).toInt() : -1;
    };
    // The rollback round must come first: it leaves both names free, while a commit first would
    // make the second round's CREATE TABLE fail.
    for (const bool commit : {false, true}) {
        auto tr = db_->startTransaction();
        db_->executeDdl(QStringLiteral("CREATE TABLE U1 (X INTEGER)"), *tr);
        db_->executeDdl(QStringLiteral("CREATE TABLE U2 (X INTEGER)"), *tr);
        EXPECT_EQ(tables(), 0) << commit; // not before the commit
        if (commit)
            tr->commit();
        else
            tr->rollback();
        EXPECT_EQ(tables(), commit ? 2 : 0) << commit;
    }
    auto ended = db_->startTransaction();
    ended->commit();
    // An ended transaction is an error; the call does not fall back on one of its own.
    EXPECT_THROW(db_->executeDdl(QStringLiteral("CREATE TABLE U3 (X INTEGER)"), *ended), fb::Error);
}

TEST_F(FbClientTest, ForcedWritesAreStoredByCreateAndAttach)
{
    // Asks the engine itself through its monitoring table, so the test sees the setting in force
    // and not the value that was passed in.
    const auto forced = [](fb::Attachment& db) {
        auto tr = db.startTransaction(true);
        fb::Statement s(db, *tr, QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE"));
        s.execute();
        return s.fetch() ? s.value(0).toInt() : -1;
    };
    EXPECT_EQ(forced(*db_), 1); // the engine's default for a new database
    db_.reset();
    fb::ConnectParams p = params();
    p.location = dir_.filePath(QStringLiteral("async.fdb"));
    p.forcedWrites = false;
    // The returned attachment is a temporary and closes at the end of the line, so the next attach
    // has to find the setting in the file.
    fb::Attachment::create(p);
    // An empty option means "leave it as stored", which is different from false: the attach below
    // has to read back the 0 written by create.
    p.forcedWrites.reset();
    EXPECT_EQ(forced(*fb::Attachment::attach(p)), 0); // kept in the header
    p.forcedWrites = true;
    // Attaching with a value rewrites the stored setting, and the next attach without one must
    // find it at 1.
    fb::Attachment::attach(p);
    p.forcedWrites.reset();
    EXPECT_EQ(forced(*fb::Attachment::attach(p)), 1);
}

TEST_F(FbClientTest, ExecuteImmediateIsVisibleToAnotherAttachment)
{
    auto other = fb::Attachment::attach(params());
    auto tr = other->startTransaction(true); // started before the insert: read committed sees it
    // executeImmediate commits before it returns; otherwise the other attachment could not see the
    // row.
    db_->executeImmediate(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (:ID, :NAME)"), {{"ID", 5}, {"NAME", QStringLiteral("five")}});
    fb::Statement s(*other, *tr, QStringLiteral("SELECT NAME FROM T WHERE ID = 5"));
    s.execute();
    ASSERT_TRUE(s.fetch());
    EXPECT_EQ(s.value(0), QVariant(QStringLiteral("five")));
}

TEST_F(FbClientTest, LockConflictFailsAtOnce)
{
    auto other = fb::Attachment::attach(params());
    auto mine = db_->startTransaction();
    fb::Statement lock(*db_, *mine, QStringLiteral("UPDATE T SET NAME = 'mine' WHERE ID = 1"));
    lock.execute();

    // The rival needs its own attachment and transaction, begun while row 1 still carries the
    // uncommitted update.
    auto theirs = other->startTransaction();
    fb::Statement update(*other, *theirs, QStringLiteral("UPDATE T SET NAME = 'theirs' WHERE ID = :ID"));
    update.bind(QStringLiteral("ID"), 1);
    QElapsedTimer timer;
    timer.start();
    try {
        update.execute();
        FAIL() << "no lock conflict";
    } catch (const fb::Error& e) {
        EXPECT_LT(timer.elapsed(), 1000);
        EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
        // What Firebird 3 reports for a row another transaction holds.
        EXPECT_TRUE(e.has(fb::gds::deadlock) && e.has(fb::gds::update_conflict)) << e.message().toStdString();
    }
    // Another row is free; once mine commits, the row is theirs to update.
    update.bind(QStringLiteral("ID"), 2);
    // The conflict undid the failed statement but not its transaction, which can go on with
    // another row.
    EXPECT_NO_THROW(update.execute());
    mine->commit();
    theirs->rollback();
    auto again = other->startTransaction();
    update.bind(QStringLiteral("ID"), 1);
    // Row 1 was released by the commit of mine, so the same prepared statement now succeeds in a
    // new transaction.
    update.execute(*again);
    again->commit();
    EXPECT_EQ(nameOf(*db_, 1), QStringLiteral("theirs"));
}

TEST_F(FbClientTest, TableInUseIsALockConflict)
{
    // A conflict in the lock manager (here a table in use) carries lock_conflict itself.
    auto other = fb::Attachment::attach(params());
    auto mine = db_->startTransaction();
    fb::Statement use(*db_, *mine, QStringLiteral("INSERT INTO T (ID, NAME) VALUES (9, 'nine')"));
    // The uncommitted insert keeps table T in use, which is what the DROP below runs into.
    use.execute();
    QElapsedTimer timer;
    timer.start();
    try {
        other->executeImmediate(QStringLiteral("DROP TABLE T"));
        FAIL() << "no conflict";
    } catch (const fb::Error& e) {
        EXPECT_LT(timer.elapsed(), 1000);
        EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
        // A row conflict is expected as deadlock with update_conflict, this one as lock_conflict;
        // isLockConflict() has to recognise both forms.
        EXPECT_TRUE(e.has(fb::gds::lock_conflict)) << e.message().toStdString();
        EXPECT_EQ(e.codes().front(), fb::gds::lock_conflict);
        // The whole status, one line per entry, as the engine formats it.
        EXPECT_EQ(e.message(), QStringLiteral("lock conflict on no wait transaction\n-unsuccessful metadata update\n-object TABLE \"T\" is in use"));
    }
}

TEST_F(FbClientTest, DetachAndLifetimes)
{
    auto other = fb::Attachment::attach(params());
    auto tr = other->startTransaction();
    // Held by pointers so that the test can choose the order in which statement, transaction and
    // attachment are destroyed.
    auto s = std::make_unique<fb::Statement>(*other, *tr, QStringLiteral("SELECT ID FROM T"));
    s->execute();
    ASSERT_TRUE(s->fetch());
    other->detach(); // rolls back the open transaction
    EXPECT_FALSE(other->connected());
    EXPECT_FALSE(tr->active());
    EXPECT_THROW(s->fetch(), fb::Error); // its cursor went with the attachment
    // The first fetch reports the lost cursor and drops it. From then on the statement simply has
    // no rows, so the error is raised once and not again.
    EXPECT_FALSE(s->fetch());
    EXPECT_THROW(s->execute(), fb::Error);
    EXPECT_THROW(s->affectedRows(), fb::Error);
    EXPECT_THROW(other->startTransaction(), fb::Error);
    // Detaching twice is allowed, unlike starting a transaction or executing on a closed
    // attachment.
    EXPECT_NO_THROW(other->detach());
    s.reset();
    tr.reset();
    other.reset();

    // A cursor whose transaction ended fails when used, and closes without a fuss.
    auto tr2 = db_->startTransaction();
    fb::Statement c(*db_, *tr2, QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    c.execute();
    ASSERT_TRUE(c.fetch());
    tr2->commit();
    EXPECT_THROW(c.fetch(), fb::Error);
    EXPECT_FALSE(c.fetch());
    // The statement still refers to tr2, which has ended, so execute() without another transaction
    // cannot work.
    EXPECT_THROW(c.execute(), fb::Error); // its transaction is over
    EXPECT_FALSE(c.fetch());
    auto tr3b = db_->startTransaction();
    fb::Statement c2(*db_, *tr3b, QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    c2.execute();
    ASSERT_TRUE(c2.fetch());
    tr3b->rollback();
    // close() has to cope with a cursor that the rollback already ended, since cleanup code calls
    // it without knowing.
    EXPECT_NO_THROW(c2.close());

    // Objects destroyed in the "wrong" order do not crash or throw.
    auto third = fb::Attachment::attach(params());
    auto tr3 = third->startTransaction();
    auto s3 = std::make_unique<fb::Statement>(*third, *tr3, QStringLiteral("SELECT ID FROM T"));
    s3->execute();
    // The attachment goes first here, with a cursor still open, then the transaction, then the
    // statement. The later destructors must not touch what is already gone; an exception leaving
    // one of them would end the program.
    third.reset();
    tr3.reset();
    s3.reset();
    SUCCEED();
}

TEST_F(FbClientTest, OpenMissingFileFails)
{
    fb::ConnectParams p;
    p.location = dir_.filePath(QStringLiteral("missing.fdb"));
    try {
        // Attaching must not create the file: a missing one is an I/O error.
        fb::Attachment::attach(p);
        FAIL() << "no error";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.has(fb::gds::io_error)) << e.message().toStdString();
    }
    // The fixture's own file is there already, and create() has to refuse it instead of replacing
    // it.
    EXPECT_THROW(fb::Attachment::create(params()), fb::Error); // it exists already
}
