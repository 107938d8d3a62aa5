// The backup and restore threads on their own: file names, the embedded engine, a Firebird server
// of this machine (when BRENVO_FB_SERVER is set), backups and restores cut short, and what a
// refused restore leaves behind.

#include "Sauvegardes.h"

#include "AppSettings.h"
#include "FbServices.h"
#include "IBBackupThread.h"
#include "IBRestoreThread.h"
#include "LancerTest.h"
#include "SauvegardeBase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <array>

namespace {

// The embedded engine's account (SYSDBA), or the server test's for a server location.
fb::ConnectParams Acces(const QString& location)
{
    fb::ConnectParams p;
    p.location = location;
    // serviceLocation splits a server prefix off, so its path equals the location only for a plain
    // file path. Plain paths keep the default account of ConnectParams; a server location takes
    // the user and password from the environment.
    if (fb::serviceLocation(location).path != location) {
        p.user = qEnvironmentVariable("BRENVO_FB_USER", QStringLiteral("SYSDBA"));
        p.password = qEnvironmentVariable("BRENVO_FB_PASSWORD");
    }
    return p;
}

// Opens its own connection for each reading, so it sees what is committed and not what a caller's
// connection has pending. That connection is closed on return: left open, it would make the next
// restore refuse the database as in use. A table without rows gives an empty string.
QString Nom(const fb::ConnectParams& p)
{
    auto db = fb::Attachment::attach(p);
    auto tr = db->startTransaction(true);
    fb::Statement s(*db, *tr, QStringLiteral("SELECT ENT_RAISOC FROM ENTREPRISE"));
    s.execute();
    return s.fetch() ? s.value(0).toString() : QString();
}

void Renommer(const fb::ConnectParams& p, const QString& nom)
{
    auto db = fb::Attachment::attach(p);
    // The UPDATE has no WHERE clause and returns the number of rows changed; 0 means that the
    // table is still empty, and only then is the row inserted.
    if (db->executeImmediate(QStringLiteral("UPDATE ENTREPRISE SET ENT_RAISOC = :NOM"), {{QStringLiteral("NOM"), nom}}) == 0)
        db->executeImmediate(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC) VALUES (:NOM)"), {{QStringLiteral("NOM"), nom}});
}

// A database of this program at that path (the data folder's by default), its company named so.
fb::ConnectParams Installer(const TestHome& home, const QString& chemin, const QString& nom)
{
    const fb::ConnectParams base = Acces(home.installDatabase(chemin));
    Renommer(base, nom);
    return base;
}

// Backs the database up into the folder with the thread; the file's full path, empty on failure.
QString Sauvegarder(const fb::ConnectParams& base, const QString& dossier)
{
    TIBBackupThread thread;
    // The fields must be filled between InitDefaults and Resume, which starts the work; Succeeded
    // and BackupFileName mean something only after WaitUntilDone.
    thread.InitDefaults();
    thread.BackupFolder = dossier;
    thread.DatabasePath = base.location;
    thread.UserName = base.user;
    thread.Password = base.password;
    thread.Prefixe = PrefixeSauvegarde(base.location);
    thread.Resume();
    thread.WaitUntilDone();
    // BackupFileName is the bare name the thread settled on, possibly with a rank; filePath joins
    // it to the folder whether or not the folder ends with a separator.
    return thread.Succeeded ? QDir(dossier).filePath(thread.BackupFileName) : QString();
}

// The outcome of a restore. occupee tells a refusal because the database is in use from other
// refusals, such as a bad backup file, which leave it false.
struct Resultat {
    bool reussie;
    bool occupee;
};

Resultat Restaurer(const fb::ConnectParams& base, const QString& sauvegarde)
{
    TIBRestoreThread thread;
    thread.InitDefaults();
    thread.BackupFileName = sauvegarde;
    thread.DatabasePath = base.location;
    thread.UserName = base.user;
    thread.Password = base.password;
    thread.Resume();
    thread.WaitUntilDone();
    return {thread.Succeeded, thread.BaseOccupee};
}

// The files a backup leaves in its folder while the service writes it.
QStringList EnCours(const QString& dossier)
{
    return QDir(dossier).entryList({QStringLiteral("*.en-cours-*")}, QDir::Files | QDir::Hidden);
}

// Another connection holds the database: the restore is refused and says why, and that
// connection still works on the database. Once it has let go, the same restore goes through.
void VerifierRefusEnUsage(const fb::ConnectParams& base, const QString& sauvegarde)
{
    // The caller must pass a backup whose content matches the database now: this name is the one
    // expected again after the last restore.
    const QString sauvegardee = Nom(base);
    auto autre = fb::Attachment::attach(base);
    Renommer(base, QStringLiteral("en cours"));
    const Resultat refusee = Restaurer(base, sauvegarde);
    EXPECT_FALSE(refusee.reussie);
    EXPECT_TRUE(refusee.occupee);
    // One row changed shows that the other connection survived the refusal. The name read after it
    // closes proves that it was still writing to the file at the database's path, and not to one
    // set aside.
    EXPECT_EQ(autre->executeImmediate(QStringLiteral("UPDATE ENTREPRISE SET ENT_RAISOC = 'toujours là'")), 1);
    autre.reset();
    EXPECT_EQ(Nom(base), QStringLiteral("toujours là"));
    EXPECT_TRUE(RestesDeRestauration(fb::serviceLocation(base.location).path).isEmpty());
    const Resultat apres = Restaurer(base, sauvegarde);
    EXPECT_TRUE(apres.reussie);
    EXPECT_FALSE(apres.occupee);
    EXPECT_EQ(Nom(base), sauvegardee);
}

// No file that is not a whole backup of ours (made in that folder) takes the database's place.
void VerifierRefusInvalides(const fb::ConnectParams& base, const QString& sauvegarde, const QString& dossier)
{
    // Differs from the name inside the backup, so a restore that went through by mistake would be
    // seen at once. The database keeps this name on return, which matters to a caller that runs
    // other checks after.
    Renommer(base, QStringLiteral("en place"));
    for (const SauvegardeInvalide& c : SauvegardesInvalides(sauvegarde, dossier)) {
        const Resultat resultat = Restaurer(base, c.fichier);
        EXPECT_FALSE(resultat.reussie) << c.cas;
        EXPECT_FALSE(resultat.occupee) << c.cas;
        EXPECT_EQ(Nom(base), QStringLiteral("en place")) << c.cas;
        EXPECT_TRUE(RestesDeRestauration(fb::serviceLocation(base.location).path).isEmpty()) << c.cas;
        QFile::remove(c.fichier);
    }
}

// The parent passes the database and the folder to the child process through these two variables;
// the child skips itself when the first is unset or empty.
const char* const VariableBaseEnfant = "BRENVO_TEST_SAUVEGARDE_BASE";
const char* const VariableDossierEnfant = "BRENVO_TEST_SAUVEGARDE_DOSSIER";

} // namespace

TEST(IBBackupThread, TheFileIsNamedAfterTheDatabaseTheVersionAndTheMoment)
{
    // The moment gives 20240131-154502. The prefix starts with the file's name up to its first dot
    // (a.b.gdb gives a), slashes and backslashes both being taken as folder separators. Rank 1
    // adds nothing; rank 2 adds -2 before .fbk.
    const QDateTime moment(QDate(2024, 1, 31), QTime(15, 45, 2));
    const struct {
        const char* chemin;
        int rang;
        const char* nom;
    } cas[] = {
        {"/home/u/BRENVO-Zozuv-Oridurud/RAVOZEZU.GDB", 1, "RAVOZEZU-2024-Update-3.08-20240131-154502.fbk"},
        {"/data/a.b.gdb", 1, "a-2024-Update-3.08-20240131-154502.fbk"},
        {"C:\\BRENVO-Zozuv-Oridurud\\RAVOZEZU.GDB", 1, "RAVOZEZU-2024-Update-3.08-20240131-154502.fbk"},
        {"/data/sans-extension", 1, "sans-extension-2024-Update-3.08-20240131-154502.fbk"},
        {"/data/RAVOZEZU.GDB", 2, "RAVOZEZU-2024-Update-3.08-20240131-154502-2.fbk"},
        {"/data/RAVOZEZU.GDB", 12, "RAVOZEZU-2024-Update-3.08-20240131-154502-12.fbk"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(NomFichierSauvegarde(PrefixeSauvegarde(QString::fromUtf8(c.chemin)), moment, c.rang), QString::fromUtf8(c.nom))
            << c.chemin << " " << c.rang;
}

TEST(IBBackupThread, BacksUpAndRestoresWithTheEmbeddedEngine)
{
    TestHome home;
    const fb::ConnectParams base = Installer(home, home.path() + QStringLiteral("/BASE.GDB"), QStringLiteral("sauvegardé"));

    // A folder given without its final separator.
    const QString sauvegarde = Sauvegarder(base, home.path());
    ASSERT_FALSE(sauvegarde.isEmpty());
    EXPECT_TRUE(QFileInfo(sauvegarde).fileName().startsWith(QStringLiteral("BASE-2024-Update-3.08-")));
    EXPECT_TRUE(EnCours(home.path()).isEmpty());
    // gbak restores the file into a separate database, so the backup is judged by Firebird's own
    // tool and not by the restore thread tested below.
    EXPECT_EQ(RestaurerParGbak(sauvegarde, home.path() + QStringLiteral("/gbak.fdb"), QStringLiteral("SELECT ENT_RAISOC FROM ENTREPRISE")),
        QStringList(QStringLiteral("sauvegardé")));

    // Without this change the restore could do nothing and still pass.
    Renommer(base, QStringLiteral("modifié"));
    const Resultat resultat = Restaurer(base, sauvegarde);
    ASSERT_TRUE(resultat.reussie);
    EXPECT_FALSE(resultat.occupee);
    EXPECT_EQ(Nom(base), QStringLiteral("sauvegardé"));
    // The comparison is exact: a database readable by the group or by others would fail. Qt
    // reports the owner's rights twice, once as Owner and once as User, when the test runs as the
    // owner.
    EXPECT_EQ(QFile::permissions(base.location), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_TRUE(RestesDeRestauration(base.location).isEmpty());

    // Nothing to back up, nothing to restore from: false, the database untouched.
    EXPECT_TRUE(Sauvegarder(Acces(home.path() + QStringLiteral("/ABSENTE.GDB")), home.path()).isEmpty());
    EXPECT_TRUE(EnCours(home.path()).isEmpty());
    // From here each restore has to fail: first from a backup file that does not exist, then from
    // a good backup aimed at a database that does not exist, which must not be created.
    Renommer(base, QStringLiteral("intact"));
    EXPECT_FALSE(Restaurer(base, home.path() + QStringLiteral("/absente.fbk")).reussie);
    EXPECT_FALSE(Restaurer(Acces(home.path() + QStringLiteral("/ABSENTE.GDB")), sauvegarde).reussie);
    EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/ABSENTE.GDB")));
    EXPECT_EQ(Nom(base), QStringLiteral("intact"));
    EXPECT_TRUE(RestesDeRestauration(base.location).isEmpty());
}

TEST(IBBackupThread, ABackupWhoseNameIsTakenGetsTheNextFreeOne)
{
    TestHome home;
    const fb::ConnectParams base = Installer(home, home.path() + QStringLiteral("/BASE.GDB"), QStringLiteral("la deuxième"));
    const QString dossier = home.path() + QStringLiteral("/Sauvegardes/");
    QDir().mkpath(dossier);
    // Two backups already made in each of the coming seconds.
    const QDateTime debut = QDateTime::currentDateTime();
    // Ranks 1 and 2 are taken for 120 seconds from now, 240 files in all, so whichever of these
    // seconds the backup is named after, its first free rank is 3.
    for (int s = 0; s < 120; ++s)
        for (const int rang : {1, 2}) {
            QFile pris(dossier + NomFichierSauvegarde(PrefixeSauvegarde(base.location), debut.addSecs(s), rang));
            ASSERT_TRUE(pris.open(QIODevice::WriteOnly));
            pris.write("déjà là");
        }

    const QString sauvegarde = Sauvegarder(base, dossier);
    ASSERT_FALSE(sauvegarde.isEmpty());
    EXPECT_TRUE(sauvegarde.endsWith(QStringLiteral("-3.fbk"))) << sauvegarde.toStdString();
    // The 240 decoys and the backup. The loop then reads each decoy again, since a count alone
    // would not show one overwritten.
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files).size(), 241);
    for (const QString& nom : QDir(dossier).entryList(QDir::Files)) {
        QFile fichier(dossier + nom);
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        if (dossier + nom != sauvegarde) {
            EXPECT_EQ(fichier.readAll(), QByteArray("déjà là")) << nom.toStdString();
        }
    }
    EXPECT_EQ(RestaurerParGbak(sauvegarde, home.path() + QStringLiteral("/gbak.fdb"), QStringLiteral("SELECT ENT_RAISOC FROM ENTREPRISE")),
        QStringList(QStringLiteral("la deuxième")));
}

TEST(IBBackupThread, TwoBackupsInTheSameSecondGetTwoFiles)
{
    TestHome home;
    const fb::ConnectParams base = Installer(home, home.path() + QStringLiteral("/BASE.GDB"), QStringLiteral("deux fois"));
    const QString dossier = home.path() + QStringLiteral("/Sauvegardes/");
    QDir().mkpath(dossier);
    std::array<TIBBackupThread, 2> threads;
    for (TIBBackupThread& thread : threads) {
        thread.InitDefaults();
        thread.BackupFolder = dossier;
        thread.DatabasePath = base.location;
        thread.Prefixe = PrefixeSauvegarde(base.location);
    }
    // Both started at the beginning of one second.
    while (QTime::currentTime().msec() > 100)
        QThread::msleep(5);
    // Taken before the threads start, with some 900 ms left in the second, so that both are
    // expected to name their file after this same moment.
    const QDateTime moment = QDateTime::currentDateTime();
    for (TIBBackupThread& thread : threads)
        thread.Resume();
    for (TIBBackupThread& thread : threads)
        thread.WaitUntilDone();

    ASSERT_TRUE(threads[0].Succeeded && threads[1].Succeeded);
    // The first one done takes the name of its second, the other the next one.
    QStringList attendus{
        NomFichierSauvegarde(PrefixeSauvegarde(base.location), moment), NomFichierSauvegarde(PrefixeSauvegarde(base.location), moment, 2)};
    attendus.sort();
    QStringList noms{threads[0].BackupFileName, threads[1].BackupFileName};
    noms.sort();
    EXPECT_EQ(noms, attendus);
    // Hidden files are included, so a work file left behind would make the lists differ.
    QStringList fichiers = QDir(dossier).entryList(QDir::Files | QDir::Hidden);
    fichiers.sort();
    EXPECT_EQ(fichiers, attendus);
    for (const QString& nom : attendus)
        EXPECT_EQ(RestaurerParGbak(dossier + nom, home.path() + QLatin1Char('/') + nom + QStringLiteral(".fdb"),
                      QStringLiteral("SELECT ENT_RAISOC FROM ENTREPRISE")),
            QStringList(QStringLiteral("deux fois")))
            << nom.toStdString();
}

// The second process of ABackupKilledMidwayLeavesNoFileUnderABackupName: backs up until killed.
TEST(IBBackupThreadChild, Helper)
{
    const QString base = qEnvironmentVariable(VariableBaseEnfant);
    if (base.isEmpty())
        GTEST_SKIP() << "runs only as the child process of IBBackupThread.ABackupKilledMidwayLeavesNoFileUnderABackupName";
    TIBBackupThread thread;
    thread.InitDefaults();
    thread.BackupFolder = qEnvironmentVariable(VariableDossierEnfant);
    thread.DatabasePath = base;
    thread.Prefixe = PrefixeSauvegarde(base);
    thread.Resume();
    thread.WaitUntilDone();
    EXPECT_TRUE(thread.Succeeded);
}

TEST(IBBackupThread, ABackupKilledMidwayLeavesNoFileUnderABackupName)
{
    TestHome home;
    // Some 60 MB of rows that do not compress: the backup takes long enough to be cut midway.
    fb::ConnectParams grande = Acces(home.path() + QStringLiteral("/GRANDE.GDB"));
    {
        auto db = fb::Attachment::create(grande);
        db->executeDdl(QStringLiteral("CREATE TABLE LIGNES (TEXTE VARCHAR(8000) CHARACTER SET NONE)"));
        // 7500 rows of 8000 one-byte characters make 60,000,000 bytes. Each row repeats its own
        // pair of fresh UUID texts, 72 characters, until the column is full.
        db->executeImmediate(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 7500) DO BEGIN "
                                            "INSERT INTO LIGNES VALUES (LPAD('', 8000, UUID_TO_CHAR(GEN_UUID()) || UUID_TO_CHAR(GEN_UUID()))); "
                                            "I = I + 1; END END"));
    }
    const QString dossier = home.path() + QStringLiteral("/Sauvegardes/");
    QDir().mkpath(dossier);

    QProcess enfant;
    LancerTest(enfant, QStringLiteral("IBBackupThreadChild.Helper"),
        {{QString::fromLatin1(VariableBaseEnfant), grande.location}, {QString::fromLatin1(VariableDossierEnfant), dossier}});
    ASSERT_TRUE(enfant.waitForStarted(-1)) << enfant.errorString().toStdString();

    // Killed once a good part of the backup is written, however long the machine takes.
    qint64 ecrit = 0;
    // The size of the work file is polled every 2 ms and the loop is left once it passes 8 MiB,
    // 8,388,608 bytes out of some 60 million, so the kill follows the progress of the backup and
    // not a fixed delay.
    while (enfant.state() == QProcess::Running) {
        const QStringList enCours = EnCours(dossier);
        ecrit = enCours.isEmpty() ? 0 : QFileInfo(dossier + enCours.front()).size();
        if (ecrit > 8 * 1024 * 1024)
            break;
        QThread::msleep(2);
    }
    // Read before the kill, because afterwards the process is stopped in either case and a backup
    // that had ended by itself could not be told apart.
    const bool coupee = enfant.state() == QProcess::Running;
    // kill gives the child no chance to clean up, as in a crash. The wait has no time limit, so
    // the child no longer writes in the folder once the checks begin.
    enfant.kill();
    enfant.waitForFinished(-1);
    ASSERT_TRUE(coupee) << "the backup ended before it could be killed; written " << ecrit << " bytes\n"
                        << QString::fromLocal8Bit(enfant.readAll()).toStdString();

    EXPECT_GT(ecrit, 8 * 1024 * 1024);
    // The unfinished data is still there, but under its working name: nothing ending in .fbk may
    // exist that a user could take for a whole backup.
    EXPECT_EQ(EnCours(dossier).size(), 1);
    EXPECT_TRUE(QDir(dossier).entryList({QStringLiteral("*.fbk")}, QDir::Files).isEmpty()) << QDir(dossier).entryList().join(' ').toStdString();

    // The next start clears it, and only it.
    QFile autre(dossier + QStringLiteral("notes.txt"));
    ASSERT_TRUE(autre.open(QIODevice::WriteOnly));
    autre.close();
    // The cleaning looks for work files in the folder stored under this key, so it has to be set
    // before the call.
    OuvrirRegistre()->setValue(QStringLiteral("Chemins/Sauvegarde"), dossier);
    NettoyerTravauxInterrompus();
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files | QDir::Hidden), QStringList(QStringLiteral("notes.txt")));
}

TEST(IBBackupThread, OnlyTheFilesOfBackupsCutShortAreCleared)
{
    TestHome home;
    const QString dossier = home.path() + QStringLiteral("/BRENVO-Zozuv-Oridurud/");
    QDir().mkpath(dossier);
    // What is cleared has a full backup name, then .en-cours- and eight hexadecimal digits, for
    // another database or program version too; a further ending like .Xy12Ab is accepted, .pdf is
    // not. Without .fbk before the mark, or with xyz after it, the file is taken for the user's.
    const struct {
        const char* nom;
        bool reste;
    } cas[] = {
        {"RAVOZEZU-2024-Update-3.08-20240131-154502.fbk.en-cours-0a1b2c3d", false},
        {"AUTRE-2024-Update-3.07-20230101-000000-2.fbk.en-cours-ffffffff", false},
        {"RAVOZEZU-2024-Update-3.08-20240131-154502.fbk.en-cours-0a1b2c3d.Xy12Ab", false},
        {"RAVOZEZU-2024-Update-3.08-20240131-154502.fbk.en-cours-0a1b2c3d.pdf", true},
        {"RAVOZEZU-2024-Update-3.08-20240131-154502.fbk", true},
        {"RAVOZEZU-2024-Update-3.08-20240131-154502.fbk.en-cours-xyz", true},
        {"rapport.pdf.en-cours-0a1b2c3d", true},
        {"notes.en-cours-0a1b2c3d", true},
    };
    for (const auto& c : cas) {
        QFile f(dossier + QString::fromUtf8(c.nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The backups folder of the settings is the data folder.
    NettoyerTravauxInterrompus();
    for (const auto& c : cas)
        EXPECT_EQ(QFileInfo::exists(dossier + QString::fromUtf8(c.nom)), c.reste) << c.nom;
}

TEST(IBBackupThread, ABackupThatIsNoWholeDatabaseOfOursIsNotRestored)
{
    TestHome home;
    const fb::ConnectParams base = Installer(home, home.path() + QStringLiteral("/BASE.GDB"), QStringLiteral("sauvegardé"));
    const QString sauvegarde = Sauvegarder(base, home.path());
    ASSERT_FALSE(sauvegarde.isEmpty());
    VerifierRefusInvalides(base, sauvegarde, home.path());
}

TEST(IBBackupThread, ADatabaseInUseIsNotReplacedAndSaysWhy)
{
    TestHome home;
    const fb::ConnectParams base = Installer(home, home.path() + QStringLiteral("/BASE.GDB"), QStringLiteral("sauvegardé"));
    // Nothing changes the database between this backup and the helper, which relies on the two
    // being equal.
    const QString sauvegarde = Sauvegarder(base, home.path());
    ASSERT_FALSE(sauvegarde.isEmpty());
    VerifierRefusEnUsage(base, sauvegarde);
}

TEST(IBBackupThread, ARestoreCutShortGivesTheDatabaseBackAtTheNextStart)
{
    // A restore killed between its steps leaves, beside the database: the restored file, the
    // database set aside, or the restored file already at the database's path.
    enum class Etape { Restauree, Ecartee, Remplacee };
    // Restauree leaves the true database in place with the restored one beside it; Ecartee leaves
    // no file at the database's path; Remplacee has the restored one at that path and the true one
    // set aside. All three must end with the true one back.
    for (const Etape etape : {Etape::Restauree, Etape::Ecartee, Etape::Remplacee}) {
        TestHome home;
        const fb::ConnectParams base = Installer(home, QString(), QStringLiteral("la vraie"));
        const QString restauree = base.location + QStringLiteral(".restauration-20240131-154502123");
        const QString ecartee = base.location + QStringLiteral(".remplacee-20240131-154502123");
        Installer(home, restauree, QStringLiteral("la restaurée"));
        // The true database is moved away first, since the next rename needs the path to be free.
        if (etape != Etape::Restauree) {
            ASSERT_TRUE(QFile::rename(base.location, ecartee));
        }
        if (etape == Etape::Remplacee) {
            ASSERT_TRUE(QFile::rename(restauree, base.location));
        }
        // A file of the user's that only looks alike.
        QFile voisin(base.location + QStringLiteral(".remplacee-copie"));
        ASSERT_TRUE(voisin.open(QIODevice::WriteOnly));
        voisin.close();

        NettoyerTravauxInterrompus();
        EXPECT_EQ(Nom(base), QStringLiteral("la vraie")) << int(etape);
        // RestesDeRestauration lists the look-alike as well, whose suffix copie is no stamp; it
        // must be the only entry left.
        EXPECT_EQ(RestesDeRestauration(base.location), QStringList(QFileInfo(voisin).fileName())) << int(etape);
    }
}

TEST(IBBackupThread, AServerOfAnotherMachineIsNotSwapped)
{
    TestHome home;
    const fb::ConnectParams base = Installer(home, home.path() + QStringLiteral("/BASE.GDB"), QStringLiteral("local"));
    const QString sauvegarde = Sauvegarder(base, home.path());
    ASSERT_FALSE(sauvegarde.isEmpty());
    // Even when the same path exists here, the files of another machine are not ours to swap.
    EXPECT_FALSE(Restaurer(Acces(QStringLiteral("serveur-distant.example/3050:") + base.location), sauvegarde).reussie);
    EXPECT_EQ(Nom(base), QStringLiteral("local"));
    // Nor to clear.
    const QString ecartee = base.location + QStringLiteral(".remplacee-20240131-154502123");
    // This name has the stamp that the cleaning acts on in the test above, so the file stays only
    // because the location names another machine.
    ASSERT_TRUE(QFile::copy(base.location, ecartee));
    NettoyerRestaurationInterrompue(QStringLiteral("serveur-distant.example/3050:") + base.location);
    EXPECT_TRUE(QFileInfo::exists(ecartee));
}

TEST(IBBackupThread, BacksUpAndRestoresThroughALocalServer)
{
    const QString serveur = qEnvironmentVariable("BRENVO_FB_SERVER");
    if (serveur.isEmpty())
        GTEST_SKIP() << "BRENVO_FB_SERVER is not set, so no Firebird server to test against: run "
                        "eval \"$(scripts/firebird-server.sh start)\" first";
    const QString dossierServeur = qEnvironmentVariable("BRENVO_FB_SERVER_DIR");
    ASSERT_FALSE(dossierServeur.isEmpty()) << "BRENVO_FB_SERVER_DIR is not set";
    // The backups go to a folder of ours that the server's user cannot even read.
    TestHome home;
    const QString dossier = home.path() + QStringLiteral("/Sauvegardes/");
    QDir().mkpath(dossier);
    // With a server running as another user, only the owner can enter the folder, so the backup
    // can succeed only if the data comes back to this process, which writes the file itself.
    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // A database of ours made by the server from a backup of the template.
    const fb::ConnectParams modele = Installer(home, home.path() + QStringLiteral("/MODELE.GDB"), QStringLiteral("sauvegardé"));
    const QString depart = Sauvegarder(modele, home.path());
    ASSERT_FALSE(depart.isEmpty());
    const QString chemin = QDir(dossierServeur).filePath(QStringLiteral("threads-%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128)));
    const fb::ConnectParams base = Acces(serveur + QLatin1Char(':') + chemin);
    fb::restoreDatabase({depart}, base);
    ASSERT_EQ(Nom(base), QStringLiteral("sauvegardé"));

    const QString sauvegarde = Sauvegarder(base, dossier);
    ASSERT_FALSE(sauvegarde.isEmpty());
    EXPECT_TRUE(EnCours(dossier).isEmpty());
    EXPECT_EQ(RestaurerParGbak(sauvegarde, home.path() + QStringLiteral("/gbak.fdb"), QStringLiteral("SELECT ENT_RAISOC FROM ENTREPRISE")),
        QStringList(QStringLiteral("sauvegardé")));

    Renommer(base, QStringLiteral("modifié"));
    ASSERT_TRUE(Restaurer(base, sauvegarde).reussie);
    EXPECT_EQ(Nom(base), QStringLiteral("sauvegardé"));
    // The plain path is used here: the server is on this machine, so leftovers would be found
    // beside the file.
    EXPECT_TRUE(RestesDeRestauration(chemin).isEmpty());

    // The order matters: this helper ends with the database equal to the backup, while
    // VerifierRefusInvalides leaves it named en place, which would break the comparison made here
    // if it ran first.
    VerifierRefusEnUsage(base, sauvegarde);
    VerifierRefusInvalides(base, sauvegarde, dossier);
    QFile::remove(chemin);
}
