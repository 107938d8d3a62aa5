// The database a new start builds and the one an update brings forward: the template is whole and
// ours, a copy missing a piece is not whole, another database is not ours; the program's new
// database and an older one it brings forward are the one the scripts make; and a creation or an
// update killed at any moment leaves what the next start completes into the template's database.

#include "DatabaseDescription.h"
#include "DatabaseScripts.h"
#include "DatabaseTemplate.h"
#include "LancerTest.h"
#include "SelectRows.h"
#include "TestHome.h"
#include "ValidationBase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const char* const kChildAction = "BRENVO_DB_CHILD_ACTION"; // "create", "copy", "open" or "read"
const char* const kChildPath = "BRENVO_DB_CHILD_PATH";
const QString kBegun = QStringLiteral("travail commencé");
const QString kStep = QStringLiteral("étape %1 ");

fb::ConnectParams at(const QString& path)
{
    fb::ConnectParams params;
    params.location = path;
    return params;
}

// What the template fixes of a database: its records and the rows of its seed tables.
QStringList content(const QString& path)
{
    auto db = fb::Attachment::attach(at(path));
    QStringList lines;
    for (const QVariantList& row : selectRows(*db, QStringLiteral("SELECT SCRIPT FROM VERSION_BASE ORDER BY SCRIPT")))
        lines << row.value(0).toString();
    for (const QString& seed : DatabaseScripts::seedNames()) {
        const QString table = QFileInfo(seed).completeBaseName();
        lines << table + QStringLiteral(" : ") + selectValue(*db, QStringLiteral("SELECT COUNT(*) FROM ") + table).toString();
    }
    return lines;
}

// Reads every row of every table of the database in a transaction that may write, as the program
// reads: only such a reader collects the old record versions it meets (a read-only one leaves
// them).
void readEveryTable(fb::Attachment& db, const DatabaseScripts::Progress& progress = {})
{
    const auto tables = selectRows(db,
        QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NULL AND "
                       "COALESCE(RDB$RELATION_TYPE, 0) = 0 ORDER BY 1"));
    auto tr = db.startTransaction();
    for (int i = 0; i < int(tables.size()); ++i) {
        fb::Statement count(db, *tr, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(tables[i].value(0).toString()));
        count.execute();
        count.fetch();
        if (progress)
            progress(i + 1, int(tables.size()));
    }
    tr->commit();
}

// The tables where reading every row found old record versions, each with their count (purged,
// expunged, backed out or read past): the engine's own statistics of this attachment.
QStringList oldVersionsFound(const QString& path)
{
    auto db = fb::Attachment::attach(at(path));
    readEveryTable(*db);
    QStringList found;
    const auto rows = selectRows(*db,
        QStringLiteral("SELECT TRIM(T.MON$TABLE_NAME), R.MON$RECORD_PURGES + R.MON$RECORD_EXPUNGES + R.MON$RECORD_BACKOUTS + "
                       "R.MON$BACKVERSION_READS FROM MON$ATTACHMENTS A JOIN MON$TABLE_STATS T ON T.MON$STAT_ID = A.MON$STAT_ID "
                       "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                       "ORDER BY 1"));
    for (const QVariantList& row : rows)
        if (row.value(1).toLongLong() > 0)
            found << row.value(0).toString() + QStringLiteral(" : ") + row.value(1).toString();
    return found;
}

class DatabaseScriptsTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    // A copy of the template at that name.
    QString copyOfTemplate(const QString& name) const { return home_.installDatabase(path(name)); }

    const QStringList& templateContent() const
    {
        static const QStringList lines = content(copyOfTemplate(QStringLiteral("modele.gdb")));
        return lines;
    }

    // Whole (check) and holding what the template holds.
    void expectLikeTemplate(const QString& file, const std::string& when) const
    {
        auto db = fb::Attachment::attach(at(file));
        try {
            DatabaseScripts::check(*db);
        } catch (const fb::Error& e) {
            ADD_FAILURE() << when << ": " << e.message().toStdString();
        }
        db.reset();
        EXPECT_EQ(content(file), templateContent()) << when;
    }

    // An older version's database, as the runner leaves one: the scripts up to upTo, but their
    // statements that need the routines, and no routines or reference rows yet. Built without
    // forced writes, for speed, it has them on once made, as the program's databases have.
    QString olderDatabaseUpTo(const QString& name, const QString& upTo) const
    {
        const QString file = path(name);
        fb::ConnectParams params = at(file);
        params.forcedWrites = false;
        auto db = fb::Attachment::create(params);
        DatabaseScripts::update(*db, upTo);
        db.reset();
        params.forcedWrites = true;
        fb::Attachment::attach(params);
        return file;
    }

    // The same, the newest scripts missing.
    QString olderDatabase(const QString& name, qsizetype missing) const
    {
        const QStringList names = DatabaseScripts::names();
        return olderDatabaseUpTo(name, names.at(names.size() - missing - 1));
    }

    // Runs this program again as the child below on the file. With a step, kills it (SIGKILL)
    // once it has told that many steps done (0: as soon as it began), then that many more
    // milliseconds: the moment follows the work, however loaded the machine. Returns the number
    // of steps of the whole work. The waits follow the child alone: it ends by itself or by the
    // kill, however long a loaded machine makes its steps (the test command's time-out stops a
    // child that hangs).
    int runChild(const QString& action, const QString& file, int killAtStep = -1, int moreMs = 0) const
    {
        QProcess child;
        LancerTest(child, QStringLiteral("DatabaseScriptsChild.Work"),
            {{QString::fromLatin1(kChildAction), action}, {QString::fromLatin1(kChildPath), file}});
        EXPECT_TRUE(child.waitForStarted(-1)) << child.errorString().toStdString();
        const QString awaited = killAtStep > 0 ? kStep.arg(killAtStep) : kBegun;
        QString output;
        while (!output.contains(awaited) && child.state() != QProcess::NotRunning && child.waitForReadyRead(-1))
            output += QString::fromUtf8(child.readAll());
        if (killAtStep >= 0) {
            EXPECT_TRUE(output.contains(awaited)) << output.toStdString();
            QThread::msleep(static_cast<unsigned long>(moreMs));
            child.kill();
        }
        const bool finished = child.waitForFinished(-1);
        output += QString::fromUtf8(child.readAll());
        EXPECT_TRUE(finished) << output.toStdString();
        if (killAtStep < 0) {
            EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
            EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
        }
        return int(output.count(QStringLiteral("étape ")));
    }

    // Eight runs of the child's action on a fresh copy of source at file, killed after each eighth
    // of its steps and a few more milliseconds each time; check follows each run, told when.
    void killAtEachEighth(
        const QString& action, const QString& source, const QString& file, int steps, const std::function<void(const std::string& when)>& check) const
    {
        for (int eighth = 0; eighth < 8; ++eighth) {
            ASSERT_TRUE(QFile::remove(file));
            ASSERT_TRUE(QFile::copy(source, file));
            const int step = steps * eighth / 8;
            runChild(action, file, step, eighth * 7);
            check("killed after step " + std::to_string(step) + " + " + std::to_string(eighth * 7) + " ms");
        }
    }

    TestHome home_;
    QTemporaryDir dir_;
};

} // namespace

// The child process of the kill tests: does its work only when a test starts it.
TEST(DatabaseScriptsChild, Work)
{
    const QString action = qEnvironmentVariable(kChildAction);
    const QString file = qEnvironmentVariable(kChildPath);
    if (file.isEmpty())
        GTEST_SKIP() << "runs only as the child process of the kill tests";
    std::printf("%s\n", kBegun.toUtf8().constData());
    std::fflush(stdout);
    const auto tell = [](int done, int total) {
        std::printf("%s\n", qUtf8Printable(kStep.arg(done) + QStringLiteral("de %1").arg(total)));
        std::fflush(stdout);
    };
    if (action == QStringLiteral("create")) {
        DatabaseScripts::create(at(file), tell);
    } else if (action == QStringLiteral("copy")) {
        DatabaseTemplate::create(at(file), tell);
    } else if (action == QStringLiteral("read")) {
        auto db = fb::Attachment::attach(at(file));
        readEveryTable(*db, tell);
    } else {
        auto db = fb::Attachment::attach(at(file));
        DatabaseScripts::update(*db, tell);
    }
}

TEST_F(DatabaseScriptsTest, TheTemplateIsOursAndWhole)
{
    auto db = fb::Attachment::attach(at(copyOfTemplate(QStringLiteral("copie.gdb"))));
    EXPECT_TRUE(DatabaseScripts::isOurs(*db));
    EXPECT_NO_THROW(DatabaseScripts::check(*db));
    // Each script, each seed file and the routine set.
    EXPECT_EQ(selectValue(*db, QStringLiteral("SELECT COUNT(*) FROM VERSION_BASE")).toInt(),
        DatabaseScripts::names().size() + DatabaseScripts::seedNames().size() + 1);
    // Made with forced writes, as the program's databases are; the tests' copy goes without.
    EXPECT_EQ(selectValue(*db, QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE")).toInt(), 0);
    db.reset();
    const QString faite = path(QStringLiteral("faite.gdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRENVO_MADE_TEMPLATE_DB), faite));
    QFile::setPermissions(faite, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto modele = fb::Attachment::attach(at(faite));
    EXPECT_EQ(selectValue(*modele, QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE")).toInt(), 1);
}

TEST_F(DatabaseScriptsTest, ACopyMissingAPieceFailsTheCheckNamingIt)
{
    const struct {
        const char* change;
        const char* named;
    } cases[] = {
        {"DROP TABLE PARAM_SCAN", "table PARAM_SCAN"},
        {"DROP PROCEDURE ID_SUIVI", "procédure ID_SUIVI"},
        {"DELETE FROM VERSION_BASE WHERE SCRIPT = '151_article_pricing.sql'", "151_article_pricing.sql"},
        {"DELETE FROM VERSION_BASE WHERE SCRIPT = 'CODE_NAF.tsv'", "CODE_NAF.tsv"},
        {"UPDATE VERSION_BASE SET SCRIPT = 'routines:0' WHERE SCRIPT STARTING WITH 'routines:'", "procédures, déclencheurs et vues à jour"},
    };
    for (const auto& c : cases) {
        auto db = fb::Attachment::attach(at(copyOfTemplate(QStringLiteral("copie.gdb"))));
        db->executeDdl(QString::fromUtf8(c.change));
        try {
            DatabaseScripts::check(*db);
            ADD_FAILURE() << c.change << ": passed the check";
        } catch (const fb::Error& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Base de données incomplète, il manque : ") + QString::fromUtf8(c.named)) << c.change;
        }
        EXPECT_TRUE(DatabaseScripts::isOurs(*db)) << c.change;
    }
}

TEST_F(DatabaseScriptsTest, AnotherDatabaseIsNotOursAndAnUpdateLeavesItAlone)
{
    const struct {
        const char* what;
        QStringList ddl;
    } cases[] = {
        {"tables of its own", {QStringLiteral("CREATE TABLE CLIENTS (NOM VARCHAR(40))")}},
        {"a VERSION_BASE of its own",
            {QStringLiteral("CREATE TABLE VERSION_BASE (SCRIPT VARCHAR(100) NOT NULL PRIMARY KEY, DATE_EXEC TIMESTAMP NOT NULL)"),
                QStringLiteral("CREATE TABLE CLIENTS (NOM VARCHAR(40))"),
                QStringLiteral("INSERT INTO VERSION_BASE VALUES ('v1.sql', CURRENT_TIMESTAMP)")}},
    };
    for (const auto& c : cases) {
        QFile::remove(path(QStringLiteral("autre.fdb")));
        auto db = fb::Attachment::create(at(path(QStringLiteral("autre.fdb"))));
        for (const QString& statement : c.ddl)
            db->executeDdl(statement);
        const auto tables = [&] { return selectRows(*db, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0")); };
        const auto before = tables();
        EXPECT_FALSE(DatabaseScripts::isOurs(*db)) << c.what;
        EXPECT_THROW(DatabaseScripts::check(*db), fb::Error) << c.what;
        try {
            DatabaseScripts::update(*db);
            ADD_FAILURE() << c.what << ": updated";
        } catch (const fb::Error& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Cette base de données n'est pas celle du programme")) << c.what;
        }
        EXPECT_EQ(tables(), before) << c.what;
    }
}

TEST_F(DatabaseScriptsTest, ACreationTellsItsProgressAndEndsLikeTheTemplate)
{
    const QString file = path(QStringLiteral("dossier/RAVOZEZU.GDB"));
    QList<QPair<int, int>> steps;
    DatabaseScripts::create(at(file), [&](int done, int total) { steps << qMakePair(done, total); });
    const int total = int(DatabaseScripts::names().size() + 1 + DatabaseScripts::seedNames().size());
    ASSERT_EQ(steps.size(), total);
    for (int i = 0; i < total; ++i)
        EXPECT_EQ(steps[i], qMakePair(i + 1, total));
    expectLikeTemplate(file, "created");
    EXPECT_FALSE(QFileInfo::exists(DatabaseScripts::creationName(file)));
    EXPECT_EQ(QDir(path(QStringLiteral("dossier"))).entryList(QDir::Files), QStringList{QStringLiteral("RAVOZEZU.GDB")});
}

TEST_F(DatabaseScriptsTest, TheLeftoverOfAKilledCreationIsReplacedAndADatabaseInPlaceIsKept)
{
    const struct {
        const char* road;
        std::function<void(const fb::ConnectParams&)> create;
    } roads[] = {
        {"from the scripts", [](const fb::ConnectParams& params) { DatabaseScripts::create(params); }},
        {"from the template", [](const fb::ConnectParams& params) { DatabaseTemplate::create(params); }},
    };
    for (const auto& road : roads) {
        const QString file = path(QString::fromLatin1(road.road) + QStringLiteral("/RAVOZEZU.GDB"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile leftover(DatabaseScripts::creationName(file));
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("moitié de base");
        leftover.close();
        road.create(at(file));
        expectLikeTemplate(file, std::string("after a leftover, ") + road.road);
        EXPECT_FALSE(leftover.exists()) << road.road;

        auto db = fb::Attachment::attach(at(file));
        db->executeImmediate(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC) VALUES ('Atelier Durand')"));
        db.reset();
        road.create(at(file));
        db = fb::Attachment::attach(at(file));
        EXPECT_EQ(selectValue(*db, QStringLiteral("SELECT ENT_RAISOC FROM ENTREPRISE")).toString(), QStringLiteral("Atelier Durand")) << road.road;
    }
}

TEST_F(DatabaseScriptsTest, TheProgramsNewDatabaseIsTheOneTheScriptsMake)
{
    const QString file = path(QStringLiteral("programme/RAVOZEZU.GDB"));
    QList<QPair<int, int>> steps;
    DatabaseTemplate::create(at(file), [&](int done, int total) { steps << qMakePair(done, total); });
    ASSERT_GT(steps.size(), 1);
    for (int i = 0; i < int(steps.size()); ++i)
        EXPECT_EQ(steps[i], qMakePair(i + 1, int(steps.size())));
    EXPECT_EQ(QDir(path(QStringLiteral("programme"))).entryList(QDir::Files), QStringList{QStringLiteral("RAVOZEZU.GDB")});
    EXPECT_EQ(QFileInfo(file).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup);

    const QString scripts = path(QStringLiteral("scripts/RAVOZEZU.GDB"));
    DatabaseScripts::create(at(scripts));
    const QStringList expected = describeDatabase(scripts);
    const QStringList actual = describeDatabase(file);
    EXPECT_TRUE(actual == expected) << differences(expected, actual);
    auto db = fb::Attachment::attach(at(file));
    EXPECT_EQ(selectValue(*db, QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE")).toInt(), 1);
    EXPECT_EQ(DatabaseScripts::update(*db), QStringList());
}

TEST_F(DatabaseScriptsTest, TheComparisonOfTwoDatabasesSeesEveryKindOfChange)
{
    const QString original = copyOfTemplate(QStringLiteral("original.gdb"));
    const QStringList before = describeDatabase(original);
    const QStringList changes[] = {
        {QStringLiteral("ALTER TABLE PAYS ADD ESSAI INTEGER")},
        {QStringLiteral("ALTER TABLE PAYS ALTER LIB_PAYS TYPE VARCHAR(250)")},
        {QStringLiteral("CREATE DOMAIN D_ESSAI AS INTEGER")},
        {QStringLiteral("CREATE INDEX IX_ESSAI ON PAYS (LIB_PAYS)")},
        {QStringLiteral("CREATE VIEW V_ESSAI AS SELECT CODE_ISO FROM PAYS")},
        {QStringLiteral("CREATE EXCEPTION E_ESSAI 'essai'")},
        {QStringLiteral("ALTER TRIGGER STOCK_BI INACTIVE")},
        {QStringLiteral("ALTER PROCEDURE SEUILS_TVA_DEFAULT AS BEGIN END")},
        {QStringLiteral("CREATE PROCEDURE P_ESSAI (A INTEGER) AS BEGIN END")},
        {QStringLiteral("SET GENERATOR GEN_STOCK_ID TO 4321")},
        {QStringLiteral("UPDATE PAYS SET LIB_PAYS = 'Gaule' WHERE CODE_ISO = 'FR'")},
        {QStringLiteral("DELETE FROM CODE_NAF WHERE CODE = (SELECT MIN(CODE) FROM CODE_NAF)")},
    };
    for (const QStringList& change : changes) {
        const QString file = copyOfTemplate(QStringLiteral("change.gdb"));
        {
            auto db = fb::Attachment::attach(at(file));
            for (const QString& statement : change)
                db->executeDdl(statement);
        }
        EXPECT_NE(describeDatabase(file), before) << change.join(QStringLiteral("; ")).toStdString();
    }
}

// From each point an older program could stop at, the open ends with the database a new one is:
// its procedures with their parameters, triggers, views and their sources, and its rows. The points:
// the first script, the scripts whose statements need the routines (left pending), those that drop
// a routine, and the script before the newest six.
TEST_F(DatabaseScriptsTest, AnOlderDatabaseOpenedByTheProgramEndsAsANewOne)
{
    const QString created = path(QStringLiteral("neuve/RAVOZEZU.GDB"));
    DatabaseTemplate::create(at(created));
    const QStringList expected = describeDatabase(created);
    const QStringList names = DatabaseScripts::names();
    QStringList points{names.first(), names.at(names.size() - 7)};
    for (const QString& name : names) {
        QFile script(QStringLiteral(":/database/") + name);
        ASSERT_TRUE(script.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray text = script.readAll();
        if (text.contains("\n--@routines") || text.contains("EXECUTE STATEMENT 'DROP "))
            points << name;
    }
    std::sort(points.begin(), points.end());
    // One database brought forward point by point; a copy of it at each point is opened.
    const QString older = path(QStringLiteral("ancienne.gdb"));
    {
        fb::ConnectParams params = at(older);
        params.forcedWrites = false;
        fb::Attachment::create(params);
    }
    for (const QString& point : points) {
        {
            auto db = fb::Attachment::attach(at(older));
            DatabaseScripts::update(*db, point);
        }
        const QString file = path(QStringLiteral("ancienne-%1.gdb").arg(point));
        ASSERT_TRUE(QFile::copy(older, file));
        try {
            DatabaseScripts::open(at(file));
        } catch (const fb::Error& e) {
            ADD_FAILURE() << "up to " << point.toStdString() << ": " << e.message().toStdString();
        }
        const QStringList actual = describeDatabase(file);
        EXPECT_TRUE(actual == expected) << "up to " << point.toStdString() << "\n" << differences(expected, actual);
        QFile::remove(file);
    }
}

// A base whose routines were applied from other definitions (the record of the set differs) gets
// the current ones at its next open, and only those: no script runs again.
TEST_F(DatabaseScriptsTest, ARoutineSetThatChangedIsAppliedAgainAtTheNextOpen)
{
    const QString file = copyOfTemplate(QStringLiteral("copie.gdb"));
    const QStringList expected = describeDatabase(file);
    {
        auto db = fb::Attachment::attach(at(file));
        db->executeDdl(QStringLiteral("ALTER PROCEDURE SEUILS_TVA_DEFAULT AS BEGIN END"));
        db->executeDdl(QStringLiteral("ALTER TRIGGER STOCK_BI INACTIVE"));
        db->executeImmediate(QStringLiteral("UPDATE VERSION_BASE SET SCRIPT = 'routines:0' WHERE SCRIPT STARTING WITH 'routines:'"));
        EXPECT_EQ(DatabaseScripts::update(*db), QStringList{QStringLiteral("routines")});
        EXPECT_EQ(DatabaseScripts::update(*db), QStringList());
    }
    const QStringList actual = describeDatabase(file);
    EXPECT_TRUE(actual == expected) << differences(expected, actual);
}

// A database of the former layout holds the routines its scripts defined then: an update drops
// its triggers and views and empties its procedures before the scripts change the tables they read
// (here the columns of ART_TARIF_CALCUL that a later script drops), then gives each its current
// definition.
TEST_F(DatabaseScriptsTest, TheRoutinesOfAnOlderDatabaseGiveWayToTheScriptsAndTakeTheirCurrentDefinitions)
{
    const QString created = path(QStringLiteral("neuve/RAVOZEZU.GDB"));
    DatabaseTemplate::create(at(created));
    const QStringList names = DatabaseScripts::names();
    const QString file = olderDatabaseUpTo(QStringLiteral("ancienne.gdb"), names.at(names.indexOf(QStringLiteral("285_tariffs_read_at_rates.sql")) - 1));
    {
        auto db = fb::Attachment::attach(at(file));
        for (const char* ddl : {
                 "CREATE PROCEDURE ART_CHARGES RETURNS (B DOUBLE PRECISION) AS BEGIN SELECT FIRST 1 B_COTIS FROM ART_TARIF_CALCUL INTO :B; END",
                 "CREATE VIEW PARTS_LIGNES (B) AS SELECT S_COTIS FROM ART_TARIF_CALCUL",
                 "CREATE TRIGGER STOCK_BI FOR ART_TARIF_CALCUL BEFORE INSERT AS BEGIN NEW.B_FC = 1; END",
             })
            db->executeDdl(QString::fromLatin1(ddl));
    }
    try {
        DatabaseScripts::open(at(file));
    } catch (const fb::Error& e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    const QStringList expected = describeDatabase(created);
    const QStringList actual = describeDatabase(file);
    EXPECT_TRUE(actual == expected) << differences(expected, actual);
}

TEST_F(DatabaseScriptsTest, ACreationKilledAtAnyMomentLeavesNoDatabaseOrAWholeOne)
{
    const struct {
        const char* action;
        std::function<void(const fb::ConnectParams&)> create;
        int interruptedAtLeast;
    } roads[] = {
        {"create", [](const fb::ConnectParams& params) { DatabaseScripts::create(params); }, 4},
        // The copy takes a fraction of a second: a kill as soon as it began comes before its end.
        {"copy", [](const fb::ConnectParams& params) { DatabaseTemplate::create(params); }, 1},
    };
    for (const auto& road : roads) {
        const QString action = QString::fromLatin1(road.action);
        const QString file = path(action + QStringLiteral("/RAVOZEZU.GDB"));
        const int steps = runChild(action, file);
        expectLikeTemplate(file, std::string(road.action) + ", uninterrupted");
        int interrupted = 0;
        for (int eighth = 0; eighth < 8; ++eighth) {
            ASSERT_TRUE(QFile::remove(file));
            const int step = steps * eighth / 8;
            const std::string when
                = std::string(road.action) + " killed after step " + std::to_string(step) + " + " + std::to_string(eighth * 7) + " ms";
            runChild(action, file, step, eighth * 7);
            if (QFileInfo::exists(file))
                expectLikeTemplate(file, when);
            else
                ++interrupted;
            road.create(at(file));
            expectLikeTemplate(file, "next start, " + when);
            EXPECT_FALSE(QFileInfo::exists(DatabaseScripts::creationName(file))) << when;
        }
        EXPECT_GE(interrupted, road.interruptedAtLeast) << "the kills came after the " << road.action << " of " << steps << " steps";
    }
}

TEST_F(DatabaseScriptsTest, ANewDatabaseLeavesNoOldRecordVersionToCollect)
{
    const QString file = path(QStringLiteral("RAVOZEZU.GDB"));
    DatabaseScripts::create(at(file));
    EXPECT_EQ(oldVersionsFound(file).join(QStringLiteral(", ")).toStdString(), "");
}

TEST_F(DatabaseScriptsTest, AProgramKilledWhileItFirstReadsANewDatabaseLeavesItValid)
{
    const QString created = path(QStringLiteral("creee/RAVOZEZU.GDB"));
    DatabaseScripts::create(at(created));
    ASSERT_EQ(ErreursValidation(created), QString());
    const QString file = path(QStringLiteral("RAVOZEZU.GDB"));
    ASSERT_TRUE(QFile::copy(created, file));
    const int steps = runChild(QStringLiteral("read"), file);
    killAtEachEighth(
        QStringLiteral("read"), created, file, steps, [&](const std::string& when) { EXPECT_EQ(ErreursValidation(file).toStdString(), "") << when; });
}

TEST_F(DatabaseScriptsTest, AnUpdateKilledAtAnyMomentIsCompletedByTheNextOpen)
{
    const QString older = olderDatabase(QStringLiteral("ancienne.gdb"), 6);
    const QString file = path(QStringLiteral("RAVOZEZU.GDB"));
    ASSERT_TRUE(QFile::copy(older, file));
    const int steps = runChild(QStringLiteral("open"), file);
    expectLikeTemplate(file, "uninterrupted");
    int interrupted = 0;
    killAtEachEighth(QStringLiteral("open"), older, file, steps, [&](const std::string& when) {
        if (content(file) != templateContent())
            ++interrupted;
        try {
            DatabaseScripts::open(at(file));
        } catch (const fb::Error& e) {
            ADD_FAILURE() << "next open, " << when << ": " << e.message().toStdString();
        }
        expectLikeTemplate(file, "next open, " + when);
    });
    EXPECT_GE(interrupted, 4) << "the kills came after the update of " << steps << " steps";
}

TEST_F(DatabaseScriptsTest, AScriptStoppedBetweenItsStepsGoesOnAtTheNextStep)
{
    // The reference lists' script creates ECO_PART then fills it: two steps, the first one done.
    const QString script = QStringLiteral("150_articles_reference.sql");
    const QStringList names = DatabaseScripts::names();
    const QStringList fromScript = names.sliced(names.indexOf(script));
    const QString file = olderDatabase(QStringLiteral("RAVOZEZU.GDB"), fromScript.size());
    auto db = fb::Attachment::attach(at(file));
    {
        QFile text(QStringLiteral(":/database/") + script);
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        auto tr = db->startTransaction();
        for (const QString& statement : DatabaseScripts::statements(QString::fromUtf8(text.readAll()))) {
            if (statement.startsWith(QStringLiteral("INSERT")))
                break;
            db->executeDdl(statement, *tr);
        }
        fb::Statement step(*db, *tr, QStringLiteral("INSERT INTO VERSION_BASE (SCRIPT, DATE_EXEC) VALUES (:S, CURRENT_TIMESTAMP)"));
        step.bind(0, script + QStringLiteral("#1"));
        step.execute();
        tr->commit();
    }
    EXPECT_EQ(DatabaseScripts::update(*db), fromScript + QStringList{QStringLiteral("routines")} + DatabaseScripts::seedNames());
    EXPECT_EQ(selectValue(*db, QStringLiteral("SELECT COUNT(*) FROM ECO_PART WHERE CODE = 'AUCUN'")).toInt(), 1);
    db.reset();
    expectLikeTemplate(file, "after the second step");
}

TEST_F(DatabaseScriptsTest, AnUpdateWritesEveryStockBalanceAgainAsTheSumOfTheMovementsUpToIt)
{
    const QStringList names = DatabaseScripts::names();
    const QString file = olderDatabase(QStringLiteral("RAVOZEZU.GDB"), names.size() - names.indexOf(QStringLiteral("216_stock_balance_lock.sql")));
    auto db = fb::Attachment::attach(at(file));
    // Two workstations went on from the balance 10 of VIS at once: the second missed the first.
    // The balance of CLOU was written by nothing that counted. The identifiers are given: the
    // trigger that numbers the movements comes with the routines.
    for (const char* mouvement : {"1, 'VIS', 'Entree', 10, 10", "2, 'VIS', 'Sortie', 2, 8", "3, 'CLOU', 'Entree', 5, 5", "4, 'VIS', 'Sortie', 3, 7",
             "5, 'CLOU', 'Sortie', 1, 99"})
        db->executeImmediate(
            QStringLiteral("INSERT INTO STOCK (ID, ART_CODE, TYPE_STOCK, STOCK_QTE, SUIVI_STOCK) VALUES (%1)").arg(QLatin1String(mouvement)));
    db->executeDdl(QStringLiteral("SET GENERATOR GEN_STOCK_ID TO 5"));
    DatabaseScripts::update(*db);
    const auto soldes = [&] {
        QStringList lignes;
        for (const QVariantList& row : selectRows(*db, QStringLiteral("SELECT ART_CODE, CAST(SUIVI_STOCK AS INTEGER) FROM STOCK ORDER BY ID")))
            lignes << row.value(0).toString() + QLatin1Char(' ') + row.value(1).toString();
        return lignes;
    };
    EXPECT_EQ(soldes(),
        (QStringList{
            QStringLiteral("VIS 10"), QStringLiteral("VIS 8"), QStringLiteral("CLOU 5"), QStringLiteral("VIS 5"), QStringLiteral("CLOU 4")}));
    // From now on the database writes the balance, whatever the writer gives.
    db->executeImmediate(QStringLiteral("INSERT INTO STOCK (ART_CODE, TYPE_STOCK, STOCK_QTE, SUIVI_STOCK) VALUES ('VIS', 'Sortie', 1, 1000)"));
    EXPECT_EQ(soldes().last(), QStringLiteral("VIS 4"));
}
