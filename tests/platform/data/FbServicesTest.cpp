// Backup and restore through the services API: of the embedded engine for a file, of a Firebird
// server for "host/port:path" (when BRENVO_FB_SERVER is set), the backup file always on this
// machine. gbak checks that our backups restore; truncated and foreign backups never restore.

#include "FbClientTestSupport.h"

#include "FbServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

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

// Enough data that every hundredth of the backup holds some of it (gbak pads its last block).
void fillLarge(const fb::ConnectParams& p)
{
    fill(p);
    auto db = fb::Attachment::attach(p);
    db->executeDdl(QStringLiteral("CREATE TABLE ALEA (ID INTEGER, TEXTE VARCHAR(400))"));
    db->executeImmediate(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 1000) DO BEGIN "
                                        "INSERT INTO ALEA VALUES (:I, UUID_TO_CHAR(GEN_UUID()) || UUID_TO_CHAR(GEN_UUID()) || "
                                        "UUID_TO_CHAR(GEN_UUID()) || UUID_TO_CHAR(GEN_UUID()) || UUID_TO_CHAR(GEN_UUID())); I = I + 1; END END"));
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Restores a good backup cut at 1 %, 50 % and 99 %, a text file and an empty file: each fails
// with the service's text; then the good one itself restores. target() names a database to
// create for each restore.
void expectOnlyTheWholeBackupRestores(
    const QString& goodBackup, const QString& folder, const std::function<fb::ConnectParams(const QString&)>& target)
{
    const QByteArray good = contents(goodBackup);
    // The cut at 99 % must lose data, not only the zeros that pad the last block.
    const QByteArray lastHundredth = good.mid(good.size() * 99 / 100);
    ASSERT_NE(lastHundredth.count('\0'), lastHundredth.size());
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"coupee-1", good.left(good.size() / 100)},
        {"coupee-50", good.left(good.size() / 2)},
        {"coupee-99", good.left(good.size() * 99 / 100)},
        {"texte", QByteArray("Ceci n'est pas une sauvegarde, seulement un texte.\n").repeated(200)},
        {"vide", QByteArray()},
    };
    for (const Case& c : cases) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(c.name) + QStringLiteral(".fbk"));
        writeFile(path, c.bytes);
        try {
            fb::restoreDatabase({path}, target(QString::fromLatin1(c.name)));
            ADD_FAILURE() << c.name << " was restored";
        } catch (const fb::Error& e) {
            EXPECT_FALSE(e.message().isEmpty()) << c.name;
        }
    }
    const fb::ConnectParams whole = target(QStringLiteral("entiere"));
    fb::restoreDatabase({goodBackup}, whole);
    EXPECT_EQ(rows(whole), expectedRows);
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
    ASSERT_TRUE(process.waitForFinished(-1));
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

    // Its last file cut short: the engine, reading the files itself, fails too.
    const QByteArray last = contents(file(QStringLiteral("part2.fbk")));
    writeFile(file(QStringLiteral("part2-coupee.fbk")), last.left(last.size() / 2));
    EXPECT_THROW(
        fb::restoreDatabase({file(QStringLiteral("part1.fbk")), file(QStringLiteral("part2-coupee.fbk"))}, local(file(QStringLiteral("r2.fdb")))),
        fb::Error);
}

TEST_F(FbServices, OnlyAWholeBackupRestores)
{
    const fb::ConnectParams source = local(file(QStringLiteral("source.fdb")));
    fillLarge(source);
    fb::backupDatabase(source, {{file(QStringLiteral("bonne.fbk"))}});
    expectOnlyTheWholeBackupRestores(
        file(QStringLiteral("bonne.fbk")), dir.path(), [&](const QString& name) { return local(file(name + QStringLiteral(".fdb"))); });
}

// Server mode: the service manager of a running server, which runs as its own user (firebird)
// and sends the backup to us and takes it from us, so the backup files are files of this machine.
struct FbServicesServer : FbServices {
    QString server;
    QString folder; // where the server keeps its databases
    QStringList serverFiles;

    void SetUp() override
    {
        FbServices::SetUp();
        server = qEnvironmentVariable("BRENVO_FB_SERVER");
        if (server.isEmpty())
            GTEST_SKIP() << "BRENVO_FB_SERVER is not set, so no Firebird server to test against: run "
                            "eval \"$(scripts/firebird-server.sh start)\" first";
        folder = qEnvironmentVariable("BRENVO_FB_SERVER_DIR");
        ASSERT_FALSE(folder.isEmpty()) << "BRENVO_FB_SERVER_DIR is not set";
        // Our temporary folder is ours alone: the server cannot write there, nor read.
        const QFile::Permissions others
            = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        ASSERT_FALSE(QFileInfo(dir.path()).permissions().testAnyFlags(others));
    }
    void TearDown() override
    {
        for (const QString& f : serverFiles)
            QFile::remove(f);
    }
    // A database of the server, removed after the test.
    fb::ConnectParams onServer(const QString& name)
    {
        const QString path = QDir(folder).filePath(QStringLiteral("svc-%1-%2.fdb").arg(QUuid::createUuid().toString(QUuid::Id128), name));
        serverFiles << path;
        fb::ConnectParams p;
        p.location = server + QLatin1Char(':') + path;
        p.user = qEnvironmentVariable("BRENVO_FB_USER");
        p.password = qEnvironmentVariable("BRENVO_FB_PASSWORD");
        return p;
    }
};

TEST_F(FbServicesServer, BackupComesIntoALocalFolderAndRestoresFromIt)
{
    const fb::ConnectParams source = onServer(QStringLiteral("source"));
    fill(source);
    const QString backup = file(QStringLiteral("sauvegarde.fbk"));
    fb::backupDatabase(source, {{backup}});
    EXPECT_GT(QFileInfo(backup).size(), 0);
    // Only the backup itself: the temporary file it was written under is gone.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("sauvegarde.fbk")});

    const fb::ConnectParams restored = onServer(QStringLiteral("restauree"));
    QStringList output;
    fb::restoreDatabase({backup}, restored, {}, [&](const QString& line) { output << line; });
    EXPECT_EQ(rows(restored), expectedRows);
    EXPECT_FALSE(output.filter(QStringLiteral("restoring data for table T")).isEmpty()) << output.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FbServicesServer, OnlyAWholeBackupRestores)
{
    const fb::ConnectParams source = onServer(QStringLiteral("source"));
    fillLarge(source);
    fb::backupDatabase(source, {{file(QStringLiteral("bonne.fbk"))}});
    expectOnlyTheWholeBackupRestores(file(QStringLiteral("bonne.fbk")), dir.path(), [&](const QString& name) { return onServer(name); });
}

TEST_F(FbServicesServer, FailuresComeAsErrorsAndLeaveNoBackup)
{
    // A database the server does not have: no backup file appears.
    const QString backup = file(QStringLiteral("x.fbk"));
    EXPECT_THROW(fb::backupDatabase(onServer(QStringLiteral("absente")), {{backup}}), fb::Error);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    const fb::ConnectParams source = onServer(QStringLiteral("source"));
    fill(source);
    // A folder of this machine that does not exist.
    EXPECT_THROW(fb::backupDatabase(source, {{file(QStringLiteral("pas/de/dossier/s.fbk"))}}), fb::Error);
    // A split backup cannot travel through the services API.
    EXPECT_THROW(fb::backupDatabase(source, {{file(QStringLiteral("p1.fbk")), 200 * 1024}, {file(QStringLiteral("p2.fbk"))}}), fb::Error);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    fb::backupDatabase(source, {{backup}});
    EXPECT_THROW(fb::restoreDatabase({backup, backup}, onServer(QStringLiteral("deux"))), fb::Error);

    fb::ConnectParams wrong = source;
    wrong.password = QStringLiteral("pas-le-mot-de-passe");
    try {
        fb::backupDatabase(wrong, {{file(QStringLiteral("y.fbk"))}});
        FAIL() << "backup with a wrong password";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.has(fb::gds::login)) << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("y.fbk"))));
}
