// The backup thread both programs use, on the real embedded engine: a backup under the add-on's
// names that gbak restores, and failed backups that leave no file behind.

#include "FbClient.h"
#include "IBBackupThread.h"
#include "Sauvegardes.h"
#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Backs up real database files kept under a TestHome and checks both what is produced and what is
// left behind. SauvegarderSous configures the thread, starts it, waits for it and returns a copy
// of its outcome. The first test restores the backup with gbak and reads a row back; the second
// runs five failing cases and looks for leftover files after each.
const QString PrefixeComplement = QStringLiteral("RAVOZEZU-DOZ-2024-Update-3.08");

struct ResultatSauvegarde {
    bool reussie;
    // Expected to be empty when the backup failed.
    QString nom;
};

ResultatSauvegarde SauvegarderSous(const QString& base, const QString& dossier)
{
    TIBBackupThread thread;
    // The defaults come first, so that they cannot overwrite the folder, base and prefix set next.
    thread.InitDefaults();
    thread.BackupFolder = dossier;
    thread.DatabasePath = base;
    thread.Prefixe = PrefixeComplement;
    thread.Resume();
    // The outcome is read only after the thread has finished, and is copied out before the thread
    // object goes.
    thread.WaitUntilDone();
    return {thread.Succeeded, thread.BackupFileName};
}

} // namespace

TEST(SauvegardePartagee, ABackupUnderTheAddOnsNameIsRestorable)
{
    TestHome home;
    const QString base = home.installDatabase(home.path() + QStringLiteral("/RAVOZEZU.GDB"));
    {
        fb::ConnectParams acces;
        acces.location = base;
        // This row is the witness looked for after the restore, and its accented letter must come
        // through too. The attachment is a temporary, dropped at the end of the statement, before
        // the backup starts.
        fb::Attachment::attach(acces)->executeImmediate(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC) VALUES ('du complément')"));
    }
    // The closing slash matters, since the file name is appended directly to this path below.
    const QString dossier = home.path() + QStringLiteral("/Sauvegardes/");
    QDir().mkpath(dossier);

    const ResultatSauvegarde resultat = SauvegarderSous(base, dossier);
    ASSERT_TRUE(resultat.reussie);
    // The name is the prefix, then eight digits, a dash, six digits and the .fbk ending.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^RAVOZEZU-DOZ-2024-Update-3\\.08-\\d{8}-\\d{6}\\.fbk$")).match(resultat.nom).hasMatch())
        << resultat.nom.toStdString();
    // Hidden files are listed too, so a working file left beside the backup would fail here.
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files | QDir::Hidden), QStringList(resultat.nom));
    // The restore goes to another file, so the row can only come from the backup.
    EXPECT_EQ(
        RestaurerParGbak(dossier + resultat.nom, home.path() + QStringLiteral("/gbak.fdb"), QStringLiteral("SELECT ENT_RAISOC FROM ENTREPRISE")),
        QStringList(QStringLiteral("du complément")));
}

TEST(SauvegardePartagee, AFailedBackupLeavesNoFileInItsFolder)
{
    TestHome home;
    const QString base = home.installDatabase(home.path() + QStringLiteral("/RAVOZEZU.GDB"));
    const QString dossier = home.path() + QStringLiteral("/Sauvegardes/");
    QDir().mkpath(dossier);
    const QString pasUneBase = home.path() + QStringLiteral("/TEXTE.GDB");
    QFile texte(pasUneBase);
    ASSERT_TRUE(texte.open(QIODevice::WriteOnly));
    texte.write(QByteArray(64 * 1024, 'x'));
    texte.close();
    // Its first pages only: the engine opens it and fails once the backup has begun.
    const QString coupee = home.path() + QStringLiteral("/COUPEE.GDB");
    {
        QFile entiere(base);
        QFile debut(coupee);
        ASSERT_TRUE(entiere.open(QIODevice::ReadOnly) && debut.open(QIODevice::WriteOnly));
        // Keeps the first half of the file's bytes.
        debut.write(entiere.read(entiere.size() / 2));
    }
    const QString fichierPourDossier = home.path() + QStringLiteral("/fichier");
    // The temporary QFile creates an empty file and closes it at once; a path through it can then
    // never be a folder.
    QFile(fichierPourDossier).open(QIODevice::WriteOnly);

    const struct {
        const char* cas;
        QString base;
        QString dossier;
    } cas[] = {
        {"a database that is not there", home.path() + QStringLiteral("/ABSENTE.GDB"), dossier},
        {"a file that is no database", pasUneBase, dossier},
        {"a database cut short", coupee, dossier},
        {"a folder that does not exist", base, home.path() + QStringLiteral("/Disparu/")},
        {"a folder that is a file", base, fichierPourDossier + QLatin1Char('/')},
    };
    for (const auto& c : cas) {
        const ResultatSauvegarde resultat = SauvegarderSous(c.base, c.dossier);
        EXPECT_FALSE(resultat.reussie) << c.cas;
        EXPECT_TRUE(resultat.nom.isEmpty()) << c.cas;
        // The same folder is checked after every case, so a leftover is reported under the case
        // that first made it.
        EXPECT_TRUE(QDir(dossier).entryList(QDir::Files | QDir::Hidden).isEmpty()) << c.cas;
    }
    // The pattern also matches names that go on after .fbk, and looks in the home folder itself,
    // beside the backup folder.
    EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("*.fbk*")}, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/Disparu")));
}
