// The update check: the update library fetches the version file from the maker's site (here a
// Python HTTP server on 127.0.0.1), the program reads it and offers only a newer version.

#include "ServeursHttp.h"

#include "AppSettings.h"
#include "ContenuFichier.h"
#include "Globales.h"
#include "ScriptedMessages.h"
#include "TestHome.h"
#include "UClasses.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

// The message expected for each check that could not be carried out: a failed or refused fetch, or
// a library without the export. A missing library file has a text of its own.
const QString VerificationImpossible
    = QStringLiteral("Vérification de la mise à jour impossible, veuillez vérifier votre connexion internet ou contacter votre administrateur");

// The program's folder in the build tree, where the update library is built.
QString DossierProgramme()
{
    // The path starts from the folder of the test binary, climbs three levels and goes down into
    // main/shell. absolutePath() resolves the ".." steps and does not need the folder to exist;
    // SetUp checks for the library itself.
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../../../main/shell")).absolutePath();
}

// A shared library that is not ours: zlib, which this process has loaded already.
QString AutreBibliotheque()
{
    // Linux lists here each mapping of the process, one a line, with the mapped file's path last.
    // An empty return means that the list can't be read or that zlib is not in it.
    QFile cartes(QStringLiteral("/proc/self/maps"));
    if (!cartes.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& ligne : cartes.readAll().split('\n')) {
        // The fields before the path hold no slash, so the first one starts the path: a line
        // ending in "08:01 1234 /usr/lib/libz.so.1" gives "/usr/lib/libz.so.1". Mappings without a
        // file have no slash and are passed over.
        const qsizetype debut = ligne.indexOf('/');
        if (debut >= 0 && ligne.contains("/libz.so"))
            return QString::fromUtf8(ligne.mid(debut).trimmed());
    }
    return {};
}

// A failed open marks the test as failed but returns from this function only, so the caller goes
// on. ASSERT_TRUE needs a function returning void. The file is closed on return, so the content
// can be read at once.
void Ecrire(const QString& chemin, const QByteArray& contenu)
{
    // open() creates a file but not its folders, so the missing ones are made first.
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenu);
}

// A site that misbehaves at the socket level, on one address of this machine: "silencieux" takes
// the request and never answers, "sans-fin" answers with chunks that never end, "version" serves
// a version file.
class SiteBrut {
public:
    // The constructor returns once the script has announced its port, so the address can be used
    // straight away. If Python can't start or ends early, the port stays 0, which the tests check
    // for.
    SiteBrut(const char* comportement, const char* adresse = "127.0.0.1")
        : adresse_(QString::fromLatin1(adresse))
    {
        // Binding to port 0 lets the system pick a free port, and the flush is needed because
        // Python buffers output to a pipe. Each connection has its own thread, so one that sleeps
        // does not hold up the others. The raw string leaves the backslashes for Python to read.
        static const char* const script = R"(
import socket, sys, threading, time
mode, host = sys.argv[1], sys.argv[2]
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind((host, 0))
s.listen(8)
print(s.getsockname()[1], flush=True)
def serve(c):
    try:
        c.recv(65536)
        if mode == 'silencieux':
            time.sleep(3600)
        elif mode == 'sans-fin':
            c.sendall(b'HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n')
            chunk = b'x' * 65536
            sent = 0
            try:
                while True:
                    c.sendall(b'%x\r\n' % len(chunk) + chunk + b'\r\n')
                    sent += len(chunk)
            finally:
                print(sent, flush=True)
        else:
            body = b'2024-Update-3.09\r\nOmbrix-Setup\r\n'
            c.sendall(b'HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n' % len(body) + body)
    except Exception:
        pass
    finally:
        c.close()
while True:
    c, _ = s.accept()
    threading.Thread(target=serve, args=(c,), daemon=True).start()
)";
        // With "-c" the script's own arguments start at sys.argv[1]: first the behaviour, then the
        // address to bind.
        process_.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script), QString::fromLatin1(comportement), adresse_});
        // A delay of -1 waits without limit, yet both calls return false if the process fails or
        // ends, so a missing python3 does not hang here.
        if (process_.waitForStarted(-1) && process_.waitForReadyRead(-1))
            port_ = process_.readLine().trimmed().toInt();
    }
    ~SiteBrut()
    {
        // The script's accept loop has no end, so it must be killed; the wait lets the process
        // finish before its QProcess is destroyed.
        process_.kill();
        process_.waitForFinished();
    }
    QString adresse() const { return QStringLiteral("http://%1:%2").arg(adresse_).arg(port_); }
    // The bytes of body that "sans-fin" sent before the client hung up.
    qint64 octetsEnvoyes() { return process_.canReadLine() || process_.waitForReadyRead(-1) ? process_.readLine().trimmed().toLongLong() : -1; }
    int port() const { return port_; }

private:
    QString adresse_;
    QProcess process_;
    // Zero stands for "not started": the system does not hand out port 0.
    int port_ = 0;
};

struct MiseAJour : ::testing::Test {
    TestHome home;
    ScriptedMessages messages;
    // The root folder that ServeurHttp serves. It is new and empty for each test, so the version
    // file is absent until Publier() writes it.
    QTemporaryDir site;

    void SetUp() override
    {
        // This global outlives a test, and the missing-library test leaves it true; without the
        // reset, later tests would start with that value.
        WErreur = false;
        // A fatal failure in SetUp skips the test body, so an unbuilt library gives this one clear
        // message and not a series of failed fetches.
        ASSERT_TRUE(QFileInfo::exists(DossierProgramme() + QStringLiteral("/libbrenvo_tva.so")))
            << "the update library is not built in " << DossierProgramme().toStdString();
    }
    // The path below the site's root under which the library asks for the file.
    void Publier(const QByteArray& contenu) { Ecrire(site.filePath(QStringLiteral("telecharger/version-app-2.txt")), contenu); }
    // Call this before VerifMiseAJour(), and after the server has started, since its port is known
    // only then.
    static void Site(const QString& adresse) { OuvrirRegistre()->setValue(QStringLiteral("Installation/SiteTelechargement"), adresse); }
};

} // namespace

TEST_F(MiseAJour, TheLibraryFetchesThePublishedVersionFile)
{
    const QByteArray publie = "2024-Update-3.09\r\nOmbrix-Setup-2024-3.09\r\n";
    Publier(publie);
    ServeurHttp serveur(site.path());
    // The setting ends with a slash here, and the fetch has to cope with it.
    Site(serveur.adresse() + QStringLiteral("/"));

    EXPECT_TRUE(VerifMiseAJour(DossierProgramme()));
    EXPECT_TRUE(messages.calls().empty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(FichierVersion(), DossierDonnees() + QStringLiteral("version-app-2.txt"));
    // The saved file equals the published one byte for byte, carriage returns included;
    // LireFichierVersion() is what drops the line ends below.
    EXPECT_EQ(ContenuFichier(FichierVersion()), publie);

    QString version;
    QString installateur;
    ASSERT_TRUE(LireFichierVersion(version, installateur));
    EXPECT_EQ(version, QStringLiteral("2024-Update-3.09"));
    EXPECT_EQ(installateur, QStringLiteral("Ombrix-Setup-2024-3.09"));
    EXPECT_TRUE(VersionPlusRecente(version));
    EXPECT_FALSE(WErreur);
}

TEST_F(MiseAJour, AFailedFetchSaysSoAndKeepsTheEarlierFile)
{
    // A file of an earlier start.
    Ecrire(DossierDonnees() + QStringLiteral("version-app-2.txt"), "2024-Update-3.08\r\nancien\r\n");
    {
        // The site answers, but without the file (404).
        ServeurHttp serveur(site.path());
        Site(serveur.adresse());
        EXPECT_FALSE(VerifMiseAJour(DossierProgramme()));
    }
    // The site does not answer at all.
    Site(QStringLiteral("http://127.0.0.1:9"));
    EXPECT_FALSE(VerifMiseAJour(DossierProgramme()));

    // One message for each failed check, with the same text whether the site answered 404 or not
    // at all.
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList({VerificationImpossible, VerificationImpossible}));
    EXPECT_EQ(ContenuFichier(FichierVersion()), QByteArray("2024-Update-3.08\r\nancien\r\n"));
    EXPECT_FALSE(WErreur); // the start goes on
}

TEST_F(MiseAJour, AnHttpsSiteWhoseCertificateIsNotTrustedIsRefused)
{
    // The file is published so that the certificate is the only reason left to fail: a fetch that
    // ignored it would succeed and return true.
    Publier("2024-Update-3.09\r\nOmbrix-Setup-2024-3.09\r\n");
    ServeurHttp serveur(site.path(), true);
    Site(serveur.adresse());
    EXPECT_FALSE(VerifMiseAJour(DossierProgramme()));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList(VerificationImpossible));
    EXPECT_FALSE(QFileInfo::exists(FichierVersion()));
}

TEST_F(MiseAJour, AnAnswerTooLongSilentOrInPlainHttpOnTheNetworkIsRefused)
{
    const QByteArray ancien = "2024-Update-3.08\r\nancien\r\n";
    // Every refusal below must leave this earlier file as it is.
    Ecrire(DossierDonnees() + QStringLiteral("version-app-2.txt"), ancien);
    // 127.0.0.2 is this machine too, but by no name the check takes for a local test site.
    const std::pair<const char*, const char*> cas[] = {{"sans-fin", "127.0.0.1"}, {"silencieux", "127.0.0.1"}, {"version", "127.0.0.2"}};
    // The local "site" hides the fixture's folder of the same name, which serves nothing in this
    // test.
    for (const auto& [comportement, adresse] : cas) {
        SiteBrut site(comportement, adresse);
        // Without a port the fetch would fail anyway and the refusal would prove nothing.
        ASSERT_NE(site.port(), 0) << comportement;
        Site(site.adresse());
        EXPECT_FALSE(VerifMiseAJour(DossierProgramme())) << comportement;
        EXPECT_EQ(ContenuFichier(FichierVersion()), ancien) << comportement;
        // The endless answer is cut off once it passes the size of a version file.
        if (QByteArray(comportement) == "sans-fin") {
            // The script prints its count only once the client has hung up, so this call waits for
            // that. It gives -1 if the script ends without a count.
            const qint64 envoyes = site.octetsEnvoyes();
            EXPECT_GE(envoyes, 0);
            // The count grows by 64 KiB a chunk, so this allows at most 63 chunks. The bound is
            // wide because data already sent can sit in the socket buffers when the client hangs
            // up.
            EXPECT_LT(envoyes, 4 * 1024 * 1024);
        }
    }
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList(int(std::size(cas)), VerificationImpossible));
    // Nothing of the refused answers stays in the data folder.
    EXPECT_EQ(QDir(DossierDonnees()).entryList(QDir::Files), QStringList(QStringLiteral("version-app-2.txt")));
    // The same site by the local address is taken.
    SiteBrut local("version");
    // The answer is the one refused in the third case and only the address differs, so that
    // refusal came from the address and not from the content. The earlier file is now replaced.
    Site(local.adresse());
    EXPECT_TRUE(VerifMiseAJour(DossierProgramme()));
    EXPECT_EQ(ContenuFichier(FichierVersion()), QByteArray("2024-Update-3.09\r\nOmbrix-Setup\r\n"));
}

TEST_F(MiseAJour, AMissingLibraryEndsTheStartUp)
{
    // An empty folder, so the library file can't be found. Unlike a failed fetch, this sets
    // WErreur.
    QTemporaryDir vide;
    EXPECT_FALSE(VerifMiseAJour(vide.path()));
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList(QStringLiteral("Un fichier système est manquant, veuillez contacter la Ombrix à support@ombrix.fr")));
    EXPECT_TRUE(WErreur);
}

TEST_F(MiseAJour, ALibraryWithoutTheExportCannotCheck)
{
    // A real shared library that is not ours, under our library's name.
    QTemporaryDir dossier;
    const QString autre = AutreBibliotheque();
    ASSERT_FALSE(autre.isEmpty()) << "zlib is not loaded in this process";
    // The file is there under the right name and is a real library, so what is missing is the
    // exported function. That counts as a failed check, and the start goes on.
    ASSERT_TRUE(QFile::copy(autre, dossier.filePath(QStringLiteral("libbrenvo_tva.so"))));
    EXPECT_FALSE(VerifMiseAJour(dossier.path()));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList(VerificationImpossible));
    EXPECT_FALSE(WErreur);
}

TEST(VersionPublie, OnlyANewerVersionIsOffered)
{
    // The table places the running version at 2024, 3.08. The year counts first (2023 with 9.99 is
    // older), then the number before the point, then the one after it (3.10 is newer than 3.08).
    // Spaces around the text are ignored; another case, a suffix or any other text is not a
    // version and offers nothing.
    const std::pair<const char*, bool> cas[] = {
        {"2024-Update-3.09", true},
        {"2024-Update-3.10", true},
        {"2025-Update-1.00", true},
        {"2024-Update-4.00", true},
        {"  2024-Update-3.09 ", true},
        {"2024-Update-3.08", false},
        {"2024-Update-3.08 ", false},
        {"2024-Update-3.07", false},
        {"2023-Update-9.99", false},
        {"", false},
        {"   ", false},
        {"<h1>Website Disabled</h1>", false},
        {"2024-update-3.09", false},
        {"2024-Update-3.09-beta", false},
    };
    for (const auto& [texte, offerte] : cas)
        EXPECT_EQ(VersionPlusRecente(QString::fromUtf8(texte)), offerte) << '"' << texte << '"';
}

TEST(VersionPublie, TheInstallerNameIsABaseNameOfTheDataFolder)
{
    TestHome home;
    // Only what follows the last slash or backslash is kept, so "/tmp/" leaves nothing; ".." gives
    // an empty name too.
    const std::pair<const char*, const char*> cas[] = {
        {"Ombrix-Setup-3.09", "Ombrix-Setup-3.09"},
        {"  Ombrix-Setup-3.09  ", "Ombrix-Setup-3.09"},
        {"../../.local/bin/evil", "evil"},
        {"C:\\Windows\\System32\\evil", "evil"},
        {"/tmp/", ""},
        {"..", ""},
        {"", ""},
    };
    for (const auto& [ligne, attendu] : cas) {
        // The lines end with a bare line feed here and with CR LF in the fetch tests; both have to
        // be read.
        Ecrire(FichierVersion(), QByteArray("2024-Update-3.09\n") + ligne + "\n");
        QString version;
        QString installateur;
        // The result is true even when the installer name comes out empty; callers have to look at
        // the name itself.
        ASSERT_TRUE(LireFichierVersion(version, installateur));
        EXPECT_EQ(installateur, QString::fromUtf8(attendu)) << ligne;
    }
    QFile::remove(FichierVersion());
    // The outputs are filled beforehand to show that a failed read empties them and does not leave
    // old values.
    QString version = QStringLiteral("x");
    QString installateur = QStringLiteral("y");
    EXPECT_FALSE(LireFichierVersion(version, installateur));
    EXPECT_TRUE(version.isEmpty() && installateur.isEmpty());
}

TEST(VersionPublie, TheDownloadedInstallerIsNotStartedButShown)
{
    TestHome home;
    ScriptedMessages messages;
    // No such file exists in this test: the message is built from the name alone, with the data
    // folder in front and ".exe" behind.
    InstallateurEnregistre(QStringLiteral("Ombrix-Setup-3.09"));
    const QString chemin = DossierDonnees() + QStringLiteral("Ombrix-Setup-3.09.exe");
    EXPECT_EQ(CheminInstallateur(QStringLiteral("Ombrix-Setup-3.09")), chemin);
    EXPECT_EQ(messages.textsOf(Kind::Info),
        QStringList(QStringLiteral("Le programme d'installation de la nouvelle version a été enregistré dans le fichier ") + chemin
            + QStringLiteral(". Lancez-le après avoir fermé Ombrix Zozuv-Oridurud TVA.")));
}

TEST_F(MiseAJour, ASilentSiteIsGivenUpAfterTheNetworkDelayOfTheSettings)
{
    OuvrirRegistre()->setValue(QStringLiteral("Installation/DelaiReseau"), 1);
    SiteBrut silencieux("silencieux");
    ASSERT_NE(silencieux.port(), 0);
    Site(silencieux.adresse());
    // The clock starts after the script is up, so only the check is timed. The limit lies below
    // the default delay, so a check that ignored the setting would fail.
    QElapsedTimer duree;
    duree.start();
    EXPECT_FALSE(VerifMiseAJour(DossierProgramme()));
    // Ten seconds by default; one here, with room for a loaded machine.
    EXPECT_LT(duree.elapsed(), 8000);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList(VerificationImpossible));
    EXPECT_FALSE(QFileInfo::exists(FichierVersion()));
}
