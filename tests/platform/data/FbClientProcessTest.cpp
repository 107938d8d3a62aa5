// Two processes open one database file at once (the embedded engine in SuperClassic mode): the
// test re-runs its own program, with a filter and an environment variable, as the second process.

#include "FbClientTestSupport.h"

#include "FbClient.h"
#include "LancerTest.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const char* const kChildVariable = "BRENVO_FB_CHILD_DB";

QString nameOf(fb::Attachment& db, int id)
{
    auto tr = db.startTransaction(true);
    fb::Statement s(db, *tr, QStringLiteral("SELECT NAME FROM T WHERE ID = :ID"));
    s.bind(QStringLiteral("ID"), id);
    s.execute();
    return s.fetch() ? s.value(0).toString() : QStringLiteral("<no row>");
}

} // namespace

// The second process: does its part only when the parent test starts it.
TEST(FbClientChildProcess, Helper)
{
    const QString path = qEnvironmentVariable(kChildVariable);
    if (path.isEmpty())
        GTEST_SKIP() << "runs only as the child process of FbClientProcess.SecondProcessOpensTheSameFile";
    fbtest::ensureEnvironment();
    fb::ConnectParams p;
    p.location = path;
    auto db = fb::Attachment::attach(p);
    EXPECT_EQ(nameOf(*db, 3), QStringLiteral("parent")); // committed by the parent
    {
        // The parent holds an update of row 2: the conflict comes at once.
        auto tr = db->startTransaction();
        fb::Statement s(*db, *tr, QStringLiteral("UPDATE T SET NAME = 'child' WHERE ID = 2"));
        QElapsedTimer timer;
        timer.start();
        try {
            s.execute();
            ADD_FAILURE() << "no lock conflict";
        } catch (const fb::Error& e) {
            EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
            // What Firebird 3 reports for a row another transaction holds.
            EXPECT_TRUE(e.has(fb::gds::deadlock) && e.has(fb::gds::update_conflict)) << e.message().toStdString();
            EXPECT_LT(timer.elapsed(), 1000);
        }
    }
    EXPECT_EQ(db->executeImmediate(QStringLiteral("UPDATE T SET NAME = :NAME WHERE ID = 1"), {{"NAME", QStringLiteral("child")}}), 1);
}

TEST(FbClientProcess, SecondProcessOpensTheSameFile)
{
    fbtest::ensureEnvironment();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    fb::ConnectParams p;
    p.location = dir.filePath(QStringLiteral("shared.fdb"));
    auto db = fb::Attachment::create(p);
    db->executeImmediate(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))"));
    db->executeImmediate(QStringLiteral("INSERT INTO T VALUES (1, 'one')"));
    db->executeImmediate(QStringLiteral("INSERT INTO T VALUES (2, 'two')"));
    db->executeImmediate(QStringLiteral("INSERT INTO T VALUES (3, 'parent')"));
    auto held = db->startTransaction();
    fb::Statement hold(*db, *held, QStringLiteral("UPDATE T SET NAME = 'held' WHERE ID = 2"));
    hold.execute();

    QProcess child;
    LancerTest(child, QStringLiteral("FbClientChildProcess.Helper"), {{QString::fromLatin1(kChildVariable), p.location}});
    ASSERT_TRUE(child.waitForStarted(-1)) << child.errorString().toStdString();
    const bool finished = child.waitForFinished(-1);
    const QString output = QString::fromLocal8Bit(child.readAll());
    ASSERT_TRUE(finished) << output.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("[  SKIPPED ]"))) << output.toStdString();

    held->rollback();
    EXPECT_EQ(nameOf(*db, 1), QStringLiteral("child"));
    EXPECT_EQ(nameOf(*db, 2), QStringLiteral("two"));
}
