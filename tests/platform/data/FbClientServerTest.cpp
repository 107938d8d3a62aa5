// Server mode: a database created and used through "host/port:path" on a running Firebird server.
// Runs when BRENVO_FB_SERVER (and the lines scripts/firebird-server.sh start prints) is set.

#include "FbClientTestSupport.h"

#include "FbClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

// Exercises the client over the network with one database that the test creates under a fresh
// name. A first attachment writes the rows, a second reads them back, then both update the same
// row to provoke a conflict, and last an attach with a wrong password has to fail. The settings
// come from environment variables: without the server address the test is skipped, but with an
// address and no folder it fails. Both attachments live in the inner block, so they are gone
// before the password check and the removal of the file.
TEST(FbClientServer, CreateWriteReadAndLockConflict)
{
    const QString server = qEnvironmentVariable("BRENVO_FB_SERVER");
    if (server.isEmpty())
        GTEST_SKIP() << "BRENVO_FB_SERVER is not set, so no Firebird server to test against: run "
                        "eval \"$(scripts/firebird-server.sh start)\" first";
    const QString folder = qEnvironmentVariable("BRENVO_FB_SERVER_DIR");
    ASSERT_FALSE(folder.isEmpty()) << "BRENVO_FB_SERVER_DIR is not set";
    fbtest::ensureEnvironment();

    fb::ConnectParams p;
    p.location = server + QLatin1Char(':') + QDir(folder).filePath(QStringLiteral("fbclient-%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128)));
    p.user = qEnvironmentVariable("BRENVO_FB_USER");
    p.password = qEnvironmentVariable("BRENVO_FB_PASSWORD");
    EXPECT_TRUE(fb::isServerLocation(p.location));

    {
        auto db = fb::Attachment::create(p);
        db->executeImmediate(
            QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30), C CHAR(8), MEMO BLOB SUB_TYPE TEXT)"));
        QString memo;
        // The loop stops above 71,680 UTF-8 bytes. A blob segment holds at most 65,535 bytes, so
        // this text has to travel in several pieces.
        while (memo.toUtf8().size() <= 70 * 1024)
            memo += QStringLiteral("Mémo réseau %1 ; ").arg(memo.size());
        // :NAME stands twice in the statement but is bound once: the same value goes to NAME and
        // to C.
        EXPECT_EQ(db->executeImmediate(QStringLiteral("INSERT INTO T VALUES (:ID, :NAME, :NAME, :MEMO)"),
                      {{"ID", 1}, {"NAME", QStringLiteral("Hélène")}, {"MEMO", memo}}),
            1);
        db->executeImmediate(QStringLiteral("INSERT INTO T (ID, NAME) VALUES (2, 'deux')"));

        auto other = fb::Attachment::attach(p);
        {
            auto tr = other->startTransaction(true);
            fb::Statement s(*other, *tr, QStringLiteral("SELECT NAME, C, MEMO FROM T WHERE ID = :ID"));
            s.bind(QStringLiteral("ID"), 1);
            s.execute();
            ASSERT_TRUE(s.fetch());
            EXPECT_EQ(s.value(0), QVariant(QStringLiteral("Hélène")));
            // C is CHAR(8) and "Hélène" has six characters, so the two padding blanks must be
            // gone.
            EXPECT_EQ(s.value(1), QVariant(QStringLiteral("Hélène")));
            EXPECT_EQ(s.value(2), QVariant(memo));
        }

        auto mine = db->startTransaction();
        fb::Statement lock(*db, *mine, QStringLiteral("UPDATE T SET NAME = 'mine' WHERE ID = 2"));
        lock.execute();
        // This second transaction must start while the first still holds row 2, otherwise there is
        // nothing to conflict with.
        auto theirs = other->startTransaction();
        fb::Statement update(*other, *theirs, QStringLiteral("UPDATE T SET NAME = 'theirs' WHERE ID = 2"));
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
        mine->commit();
    }

    // The copy keeps the location and the user, so the password alone can cause the refusal.
    fb::ConnectParams wrong = p;
    wrong.password = QStringLiteral("not-the-password");
    try {
        fb::Attachment::attach(wrong);
        FAIL() << "attached with a wrong password";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.has(fb::gds::login)) << e.message().toStdString();
    }
    // The file belongs to the server; removing it is a courtesy that may not be allowed.
    QFile::remove(p.location.mid(p.location.indexOf(QLatin1Char(':')) + 1));
}
