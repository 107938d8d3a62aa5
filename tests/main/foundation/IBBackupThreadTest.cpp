// The backup and restore threads on their own: file names, the embedded engine, a Firebird server
// of this machine (when BRENVO_FB_SERVER is set), and what a failed restore leaves behind.

#include "SauvegardeTestSupport.h"

#include "IBBackupThread.h"
#include "IBRestoreThread.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

fb::ConnectParams Base(const QString& location)
{
    fb::ConnectParams p;
    p.location = location;
    p.user = qEnvironmentVariable("BRENVO_FB_USER", QStringLiteral("SYSDBA"));
    p.password = qEnvironmentVariable("BRENVO_FB_PASSWORD");
    return p;
}

void Creer(const fb::ConnectParams& p, const QString& nom)
{
    auto db = fb::Attachment::create(p);
    db->executeDdl(QStringLiteral("CREATE TABLE T (NOM VARCHAR(40))"));
    db->executeImmediate(QStringLiteral("INSERT INTO T VALUES (:NOM)"), {{QStringLiteral("NOM"), nom}});
}

QString Nom(const fb::ConnectParams& p)
{
    auto db = fb::Attachment::attach(p);
    auto tr = db->startTransaction(true);
    fb::Statement s(*db, *tr, QStringLiteral("SELECT NOM FROM T"));
    s.execute();
    return s.fetch() ? s.value(0).toString() : QString();
}

void Renommer(const fb::ConnectParams& p, const QString& nom)
{
    auto db = fb::Attachment::attach(p);
    db->executeImmediate(QStringLiteral("UPDATE T SET NOM = :NOM"), {{QStringLiteral("NOM"), nom}});
}

// Backs the database up into the folder with the thread; the file's full path, empty on failure.
QString Sauvegarder(const fb::ConnectParams& base, const QString& dossier)
{
    TIBBackupThread thread;
    thread.InitDefaults();
    thread.BackupFolder = dossier;
    thread.DatabasePath = base.location;
    thread.UserName = base.user;
    thread.Password = base.password;
    thread.Resume();
    thread.WaitUntilDone();
    return thread.Succeeded ? QDir(dossier).filePath(thread.BackupFileName) : QString();
}

bool Restaurer(const fb::ConnectParams& base, const QString& sauvegarde)
{
    TIBRestoreThread thread;
    thread.InitDefaults();
    thread.BackupFileName = sauvegarde;
    thread.DatabasePath = base.location;
    thread.UserName = base.user;
    thread.Password = base.password;
    thread.Resume();
    thread.WaitUntilDone();
    return thread.Succeeded;
}

} // namespace

TEST(IBBackupThread, TheFileIsNamedAfterTheDatabaseTheVersionAndTheMoment)
{
    const QDateTime moment(QDate(2024, 1, 31), QTime(15, 45, 2));
    const std::pair<const char*, const char*> cas[] = {
        {"/home/u/BRENVO-Zozuv-Oridurud/RAVOZEZU.GDB", "RAVOZEZU-2024-Update-3.08-20240131-154502.fbk"},
        {"/data/a.b.gdb", "a-2024-Update-3.08-20240131-154502.fbk"},
        {"C:\\BRENVO-Zozuv-Oridurud\\RAVOZEZU.GDB", "RAVOZEZU-2024-Update-3.08-20240131-154502.fbk"},
        {"/data/sans-extension", "sans-extension-2024-Update-3.08-20240131-154502.fbk"},
    };
    for (const auto& [chemin, nom] : cas)
        EXPECT_EQ(NomFichierSauvegarde(QString::fromUtf8(chemin), moment), QString::fromUtf8(nom)) << chemin;
}

TEST(IBBackupThread, BacksUpAndRestoresWithTheEmbeddedEngine)
{
    TestHome home;
    const fb::ConnectParams base = Base(home.path() + QStringLiteral("/BASE.GDB"));
    Creer(base, QStringLiteral("sauvegardé"));
    QFile::setPermissions(base.location, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // A folder given without its final separator.
    const QString sauvegarde = Sauvegarder(base, home.path());
    ASSERT_FALSE(sauvegarde.isEmpty());
    EXPECT_TRUE(QFileInfo(sauvegarde).fileName().startsWith(QStringLiteral("BASE-2024-Update-3.08-")));
    EXPECT_EQ(RestaurerParGbak(sauvegarde, home.path() + QStringLiteral("/gbak.fdb"), QStringLiteral("SELECT NOM FROM T")),
        QStringList(QStringLiteral("sauvegardé")));

    Renommer(base, QStringLiteral("modifié"));
    ASSERT_TRUE(Restaurer(base, sauvegarde));
    EXPECT_EQ(Nom(base), QStringLiteral("sauvegardé"));
    EXPECT_EQ(QFile::permissions(base.location), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("*.restauration-*")}).isEmpty());

    // Nothing to back up, nothing to restore from: false, the database untouched.
    EXPECT_TRUE(Sauvegarder(Base(home.path() + QStringLiteral("/ABSENTE.GDB")), home.path()).isEmpty());
    Renommer(base, QStringLiteral("intact"));
    EXPECT_FALSE(Restaurer(base, home.path() + QStringLiteral("/absente.fbk")));
    EXPECT_FALSE(Restaurer(Base(home.path() + QStringLiteral("/ABSENTE.GDB")), sauvegarde));
    EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/ABSENTE.GDB")));
    EXPECT_EQ(Nom(base), QStringLiteral("intact"));
    EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("*.restauration-*")}).isEmpty());
}

TEST(IBBackupThread, AServerOfAnotherMachineIsNotSwapped)
{
    TestHome home;
    const fb::ConnectParams base = Base(home.path() + QStringLiteral("/BASE.GDB"));
    Creer(base, QStringLiteral("local"));
    const QString sauvegarde = Sauvegarder(base, home.path());
    ASSERT_FALSE(sauvegarde.isEmpty());
    // Even when the same path exists here, the files of another machine are not ours to swap.
    EXPECT_FALSE(Restaurer(Base(QStringLiteral("serveur-distant.example/3050:") + base.location), sauvegarde));
    EXPECT_EQ(Nom(base), QStringLiteral("local"));
}

TEST(IBBackupThread, BacksUpAndRestoresThroughALocalServer)
{
    const QString serveur = qEnvironmentVariable("BRENVO_FB_SERVER");
    if (serveur.isEmpty())
        GTEST_SKIP() << "BRENVO_FB_SERVER is not set, so no Firebird server to test against: run "
                        "eval \"$(scripts/firebird-server.sh start)\" first";
    const QString dossier = qEnvironmentVariable("BRENVO_FB_SERVER_DIR");
    ASSERT_FALSE(dossier.isEmpty()) << "BRENVO_FB_SERVER_DIR is not set";
    const QString chemin = QDir(dossier).filePath(QStringLiteral("threads-%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128)));
    const fb::ConnectParams base = Base(serveur + QLatin1Char(':') + chemin);
    Creer(base, QStringLiteral("sauvegardé"));

    // The server writes the file into its own folder.
    const QString sauvegarde = Sauvegarder(base, dossier);
    ASSERT_FALSE(sauvegarde.isEmpty());
    ASSERT_TRUE(QFileInfo(sauvegarde).size() > 0);

    Renommer(base, QStringLiteral("modifié"));
    ASSERT_TRUE(Restaurer(base, sauvegarde));
    EXPECT_EQ(Nom(base), QStringLiteral("sauvegardé"));
    EXPECT_TRUE(QDir(dossier).entryList({QStringLiteral("*.restauration-*")}).isEmpty());

    // In use by another connection: refused, and that connection still works on the database.
    auto autre = fb::Attachment::attach(base);
    Renommer(base, QStringLiteral("en cours"));
    EXPECT_FALSE(Restaurer(base, sauvegarde));
    EXPECT_EQ(autre->executeImmediate(QStringLiteral("UPDATE T SET NOM = 'toujours là'")), 1);
    autre.reset();
    EXPECT_EQ(Nom(base), QStringLiteral("toujours là"));
    QFile::remove(chemin);
    QFile::remove(sauvegarde);
}
