// Backup and restore through the services API: of the embedded engine for a file, of a Firebird
// server for "host/port:path" (when BRENVO_FB_SERVER is set). gbak checks that our backups restore.

#include "FbClientTestSupport.h"

#include "FbServices.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

const QString memo = QStringLiteral("Mémo : à sauvegarder, 100 % intact");

// A database of three rows, one with a text blob.
void fill(const fb::ConnectParams& p)
{
    auto db = fb::Attachment::create(p);
    db->executeDdl(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOM VARCHAR(40), MEMO BLOB SUB_TYPE TEXT)"));
    for (int id = 1; id <= 3; ++id)
        db->executeImmediate(QStringLiteral("INSERT INTO T VALUES (:ID, :NOM, :MEMO)"),
            {{QStringLiteral("ID"), id}, {QStringLiteral("NOM"), QStringLiteral("Élément %1").arg(id)}, {QStringLiteral("MEMO"), memo}});
}

QStringList rows(const fb::ConnectParams& p)
{
    auto db = fb::Attachment::attach(p);
    auto tr = db->startTransaction(true);
    fb::Statement s(*db, *tr, QStringLiteral("SELECT ID, NOM, MEMO FROM T ORDER BY ID"));
    s.execute();
    QStringList result;
    while (s.fetch())
        result << QStringLiteral("%1|%2|%3").arg(s.value(0).toInt()).arg(s.value(1).toString(), s.value(2).toString());
    return result;
}

const QStringList expectedRows{QStringLiteral("1|Élément 1|") + memo, QStringLiteral("2|Élément 2|") + memo, QStringLiteral("3|Élément 3|") + memo};

fb::ConnectParams local(const QString& path)
{
    fb::ConnectParams p;
    p.location = path;
    return p;
}

struct FbServices : ::testing::Test {
    QTemporaryDir dir;
    void SetUp() override
    {
        fbtest::ensureEnvironment();
        ASSERT_TRUE(dir.isValid());
    }
    QString file(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST(FbServiceLocation, SplitsTheManagerFromThePath)
{
    struct Case {
        const char* location;
        const char* manager;
        const char* path;
    };
    const Case cases[] = {
        {"/data/RAVOZEZU.GDB", "service_mgr", "/data/RAVOZEZU.GDB"},
        {"127.0.0.1:/data/RAVOZEZU.GDB", "127.0.0.1:service_mgr", "/data/RAVOZEZU.GDB"},
        {"serveur/3051:/srv/base.fdb", "serveur/3051:service_mgr", "/srv/base.fdb"},
        {"127.0.0.1:C:\\BRENVO\\RAVOZEZU.GDB", "127.0.0.1:service_mgr", "C:\\BRENVO\\RAVOZEZU.GDB"},
        {"[::1]:/data/x.fdb", "[::1]:service_mgr", "/data/x.fdb"},
        {"C:\\BRENVO\\RAVOZEZU.GDB", "service_mgr", "C:\\BRENVO\\RAVOZEZU.GDB"},
    };
    for (const Case& c : cases) {
        const fb::ServiceLocation l = fb::serviceLocation(QString::fromUtf8(c.location));
        EXPECT_EQ(l.manager, QString::fromUtf8(c.manager)) << c.location;
        EXPECT_EQ(l.path, QString::fromUtf8(c.path)) << c.location;
    }
}

TEST_F(FbServices, BackupIsRestoredByGbakAndByOurRestore)
{
    const fb::ConnectParams source = local(file(QStringLiteral("source.fdb")));
    fill(source);
    QStringList output;
    fb::backupDatabase(source, {{file(QStringLiteral("sauvegarde.fbk"))}}, [&](const QString& line) { output << line; });
    ASSERT_TRUE(QFileInfo(file(QStringLiteral("sauvegarde.fbk"))).size() > 0);
    // The verbose output names what it wrote, line by line.
    EXPECT_GT(output.size(), 5);
    EXPECT_TRUE(output.filter(QStringLiteral("writing data for table T")).size() == 1) << output.join(QLatin1Char('\n')).toStdString();

    // gbak of the system, embedded, with the same configuration folder (FIREBIRD is inherited).
    const QString gbak = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    ASSERT_FALSE(gbak.isEmpty()) << "gbak is missing (package firebird3.0-utils)";
    QProcess process;
    process.start(gbak,
        {QStringLiteral("-c"), file(QStringLiteral("sauvegarde.fbk")), file(QStringLiteral("par-gbak.fdb")), QStringLiteral("-user"),
            QStringLiteral("SYSDBA")});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString() << process.readAllStandardOutput().toStdString();
    EXPECT_EQ(rows(local(file(QStringLiteral("par-gbak.fdb")))), expectedRows);

    const fb::ConnectParams restored = local(file(QStringLiteral("restauree.fdb")));
    QStringList restoreOutput;
    fb::restoreDatabase({file(QStringLiteral("sauvegarde.fbk"))}, restored, {}, [&](const QString& line) { restoreOutput << line; });
    EXPECT_EQ(rows(restored), expectedRows);
    EXPECT_FALSE(restoreOutput.filter(QStringLiteral("restoring data for table T")).isEmpty()) << restoreOutput.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FbServices, RestoreCreatesUnlessToldToReplace)
{
    const fb::ConnectParams source = local(file(QStringLiteral("source.fdb")));
    fill(source);
    fb::backupDatabase(source, {{file(QStringLiteral("s.fbk"))}});

    const fb::ConnectParams other = local(file(QStringLiteral("autre.fdb")));
    {
        auto db = fb::Attachment::create(other);
        db->executeDdl(QStringLiteral("CREATE TABLE AUTRE (X INTEGER)"));
    }
    // Without replace an existing database stays as it was.
    EXPECT_THROW(fb::restoreDatabase({file(QStringLiteral("s.fbk"))}, other), fb::Error);
    {
        auto db = fb::Attachment::attach(other);
        EXPECT_EQ(db->executeImmediate(QStringLiteral("INSERT INTO AUTRE VALUES (1)")), 1);
    }

    fb::RestoreOptions replace;
    replace.replace = true;
    replace.useAllSpace = true;
    replace.pageSize = 8192;
    replace.pageBuffers = 3000;
    fb::restoreDatabase({file(QStringLiteral("s.fbk"))}, other, replace);
    EXPECT_EQ(rows(other), expectedRows);
    auto db = fb::Attachment::attach(other);
    auto tr = db->startTransaction(true);
    fb::Statement s(*db, *tr, QStringLiteral("SELECT MON$PAGE_SIZE, MON$PAGE_BUFFERS FROM MON$DATABASE"));
    s.execute();
    ASSERT_TRUE(s.fetch());
    EXPECT_EQ(s.value(0).toInt(), 8192);
    EXPECT_EQ(s.value(1).toInt(), 3000);
}

TEST_F(FbServices, FailuresComeAsErrors)
{
    // A database that does not exist: nothing is written.
    try {
        fb::backupDatabase(local(file(QStringLiteral("absente.fdb"))), {{file(QStringLiteral("x.fbk"))}});
        FAIL() << "backup of a missing database";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.has(fb::gds::io_error)) << e.message().toStdString();
    }

    // A backup file that does not exist: no database appears.
    try {
        fb::restoreDatabase({file(QStringLiteral("absente.fbk"))}, local(file(QStringLiteral("y.fdb"))));
        FAIL() << "restore of a missing backup";
    } catch (const fb::Error& e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("y.fdb"))));

    // A file that is not a backup.
    QFile junk(file(QStringLiteral("pas-une-sauvegarde.fbk")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_THROW(fb::restoreDatabase({junk.fileName()}, local(file(QStringLiteral("z.fdb")))), fb::Error);

    // A backup folder that does not exist.
    const fb::ConnectParams source = local(file(QStringLiteral("source.fdb")));
    fill(source);
    EXPECT_THROW(fb::backupDatabase(source, {{file(QStringLiteral("pas/de/dossier/s.fbk"))}}), fb::Error);
}

TEST_F(FbServices, SplitBackupRestoresFromAllItsFiles)
{
    const fb::ConnectParams source = local(file(QStringLiteral("source.fdb")));
    {
        fill(source);
        // Enough data for a second file past the first's length.
        auto db = fb::Attachment::attach(source);
        db->executeDdl(QStringLiteral("CREATE TABLE GROS (ID INTEGER, TEXTE VARCHAR(2000))"));
        db->executeImmediate(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 400) DO BEGIN "
                                            "INSERT INTO GROS VALUES (:I, LPAD('', 2000, 'x')); I = I + 1; END END"));
    }
    fb::backupDatabase(source, {{file(QStringLiteral("part1.fbk")), 200 * 1024}, {file(QStringLiteral("part2.fbk"))}});
    EXPECT_LE(QFileInfo(file(QStringLiteral("part1.fbk"))).size(), 200 * 1024);
    EXPECT_GT(QFileInfo(file(QStringLiteral("part2.fbk"))).size(), 0);

    const fb::ConnectParams restored = local(file(QStringLiteral("restauree.fdb")));
    fb::restoreDatabase({file(QStringLiteral("part1.fbk")), file(QStringLiteral("part2.fbk"))}, restored);
    EXPECT_EQ(rows(restored), expectedRows);
}

// Server mode: the service manager of a running server, which writes and reads the files itself.
TEST_F(FbServices, ThroughAServer)
{
    const QString server = qEnvironmentVariable("BRENVO_FB_SERVER");
    if (server.isEmpty())
        GTEST_SKIP() << "BRENVO_FB_SERVER is not set, so no Firebird server to test against: run "
                        "eval \"$(scripts/firebird-server.sh start)\" first";
    const QString folder = qEnvironmentVariable("BRENVO_FB_SERVER_DIR");
    ASSERT_FALSE(folder.isEmpty()) << "BRENVO_FB_SERVER_DIR is not set";
    const QString id = QUuid::createUuid().toString(QUuid::Id128);
    const QString sourcePath = QDir(folder).filePath(QStringLiteral("svc-%1.fdb").arg(id));
    const QString backupPath = QDir(folder).filePath(QStringLiteral("svc-%1.fbk").arg(id));
    const QString restoredPath = QDir(folder).filePath(QStringLiteral("svc-%1-r.fdb").arg(id));
    fb::ConnectParams source;
    source.location = server + QLatin1Char(':') + sourcePath;
    source.user = qEnvironmentVariable("BRENVO_FB_USER");
    source.password = qEnvironmentVariable("BRENVO_FB_PASSWORD");
    fill(source);

    QStringList output;
    fb::backupDatabase(source, {{backupPath}}, [&](const QString& line) { output << line; });
    EXPECT_FALSE(output.filter(QStringLiteral("writing data for table T")).isEmpty());
    fb::ConnectParams restored = source;
    restored.location = server + QLatin1Char(':') + restoredPath;
    fb::restoreDatabase({backupPath}, restored);
    EXPECT_EQ(rows(restored), expectedRows);

    fb::ConnectParams wrong = source;
    wrong.password = QStringLiteral("pas-le-mot-de-passe");
    try {
        fb::backupDatabase(wrong, {{backupPath + QStringLiteral(".2")}});
        FAIL() << "backup with a wrong password";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.has(fb::gds::login)) << e.message().toStdString();
    }
    for (const QString& f : {sourcePath, backupPath, restoredPath})
        QFile::remove(f);
}
