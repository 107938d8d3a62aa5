/*
 * Checks the general helpers of UClasses.h: text and log files, system error texts, text
 * replacement, waiting, the internet check and the support address. The fixture gives every TEST_F
 * a home folder of its own, where the files are written and read back as raw bytes, so that
 * encoding and line ends are compared exactly. The internet tests go through the settings: they
 * store a local host and port, then call the check, which has to pick them up. PortEcoute supplies
 * a port that answers and PortFerme one that does not, so no outside network is needed.
 */
#include "UClasses.h"

#include "AppSettings.h"
#include "ScriptedMessages.h"
#include "ServeursHttp.h"
#include "TestHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

class UClassesTest : public ::testing::Test {
protected:
    // Only builds the path; nothing is created, so a test can also name a file or folder that must
    // not exist yet.
    QString fichier(const QString& nom) const { return home.path() + QLatin1Char('/') + nom; }

    // Returns the bytes undecoded. A file that cannot be opened gives the same empty result as an
    // empty file, so the tests compare with non-empty content or call QFile::exists.
    static QByteArray contenu(const QString& chemin)
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The check takes no host or port argument, so storing them in the settings is how a test
    // directs it.
    static void reglerTestInternet(const QString& hote, int port)
    {
        auto registre = OuvrirRegistre();
        registre->setValue(QStringLiteral("Installation/HoteTestInternet"), hote);
        registre->setValue(QStringLiteral("Installation/PortTestInternet"), port);
    }

    TestHome home;
};

// A TCP port of 127.0.0.1 that listens while the object lives.
class PortEcoute {
public:
    // The port is left at 0, which makes the system pick a free one; getsockname then reads back
    // which one it was. Parallel runs therefore do not compete for a fixed number.
    PortEcoute()
        : s_(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in adresse{};
        adresse.sin_family = AF_INET;
        adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t taille = sizeof adresse;
        // The three calls depend on each other and the || stops at the first failure. Nobody has
        // to call accept: the system completes a connection to a listening socket by itself, which
        // is enough for a connection test.
        if (bind(s_, reinterpret_cast<sockaddr*>(&adresse), taille) != 0 || listen(s_, 1) != 0
            || getsockname(s_, reinterpret_cast<sockaddr*>(&adresse), &taille) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        // The address structure holds the port in network byte order, while the settings need the
        // ordinary number.
        port_ = ntohs(adresse.sin_port);
    }
    ~PortEcoute() { close(s_); }
    int port() const { return port_; }

private:
    int s_;
    int port_ = 0;
};

QDateTime Moment(int annee, int mois, int jour, int heure, int minute, int seconde)
{
    return QDateTime(QDate(annee, mois, jour), QTime(heure, minute, seconde));
}

} // namespace

// Two different functions write to the same file, so this also checks that they share one format:
// one byte for "è" (E8) and CR LF after each line.
TEST_F(UClassesTest, AddingALineCreatesTheFileThenAppendsTheNextOne)
{
    const QString f = fichier(QStringLiteral("export.txt"));
    LogLineArticle(f, QStringLiteral("première"));
    EXPECT_EQ(contenu(f), QByteArray("premi\xE8re\r\n"));
    EcrireLigneFichier(f, QStringLiteral("seconde"));
    EXPECT_EQ(contenu(f), QByteArray("premi\xE8re\r\nseconde\r\n"));
}

// The euro sign is what tells Windows-1252 from Latin-1: it is byte 80 in the former and does not
// exist in the latter. A null string still writes its line end.
TEST_F(UClassesTest, LinesAreWrittenInWindows1252WithCRLF)
{
    const QString f = fichier(QStringLiteral("ansi.txt"));
    LogLineArticle(f, QStringLiteral("é€"));
    LogLineArticle(f, QString());
    EXPECT_EQ(contenu(f), QByteArray("\xE9\x80\r\n\r\n"));
}

// The missing folder is not created on the way. The message is made of the file's path and the
// text MessageErreurSysteme gives for ENOENT.
TEST_F(UClassesTest, AMissingFolderRaisesAnInputOutputError)
{
    const QString f = fichier(QStringLiteral("absent/log.txt"));
    try {
        LogLineArticle(f, QStringLiteral("ligne"));
        // Reached only if nothing was thrown; without it the test would pass silently in that
        // case.
        FAIL() << "no exception";
    } catch (const ErreurEntreeSortie& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
            QStringLiteral("Erreur d'entrée-sortie sur le fichier ") + f + QStringLiteral(" : [Error:2] File Not Found"));
    }
    EXPECT_FALSE(QFile::exists(f));
}

// The path exists but cannot be opened for writing, and LogDebug must report it with the same
// exception type as LogLineArticle.
TEST_F(UClassesTest, AFolderInPlaceOfTheFileRaisesAnInputOutputError)
{
    const QString f = fichier(QStringLiteral("dossier"));
    ASSERT_TRUE(QDir().mkpath(f));
    EXPECT_THROW(LogDebug(QStringLiteral("message"), f), ErreurEntreeSortie);
}

// Hours and minutes are padded with a zero but seconds with a blank: 10:05:07 gives "1005 7" and
// midnight gives "0000 0".
TEST_F(UClassesTest, TheDebugLineCarriesTheDateAndTime)
{
    const struct {
        QDateTime moment;
        const char* ligne;
    } cas[] = {
        {Moment(2024, 3, 3, 10, 5, 7), "[20240303-1005 7] - D\xE9marrage\r\n"},
        {Moment(2024, 12, 31, 23, 59, 59), "[20241231-235959] - D\xE9marrage\r\n"},
        {Moment(2025, 1, 5, 0, 0, 0), "[20250105-0000 0] - D\xE9marrage\r\n"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne);
        const QString f = fichier(QStringLiteral("debug.log"));
        // Lines are appended, so the previous case's line has to go first. On the first turn there
        // is no file yet, which SupprimerFichier accepts.
        SupprimerFichier(f);
        LogDebug(QStringLiteral("Démarrage"), f, c.moment);
        EXPECT_EQ(contenu(f), QByteArray(c.ligne));
    }
}

TEST_F(UClassesTest, TheDebugLineWithoutAMomentTakesTheCurrentTime)
{
    const QString f = fichier(QStringLiteral("debug.log"));
    // The date is taken before and after the call because midnight may pass in between; either one
    // is accepted below.
    const QByteArray avant = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toLatin1();
    LogDebug(QStringLiteral("x"), f);
    const QByteArray apres = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toLatin1();
    const QByteArray ligne = contenu(f);
    // 23 bytes: 17 for the bracketed stamp, 3 for " - ", 1 for "x" and 2 for CR LF. The length is
    // the same at any time because the seconds are padded.
    ASSERT_EQ(ligne.size(), 23);
    EXPECT_TRUE(ligne.mid(1, 8) == avant || ligne.mid(1, 8) == apres) << ligne.constData();
    EXPECT_TRUE(ligne.endsWith("] - x\r\n"));
}

TEST_F(UClassesTest, TheDebugLogIsInTheDataFolder)
{
    EXPECT_FALSE(ModeDebug);
    EXPECT_EQ(CheminLogDebug(), home.path() + QStringLiteral("/BRENVO-Zozuv-Oridurud/debug.log"));
}

// The name uses the same stamp as the debug lines: 14:30:05 becomes "1430 5", so a file name can
// contain a blank.
TEST_F(UClassesTest, TheOperationLogNamePadsTheSecondsWithABlank)
{
    const QString dossier = home.path() + QStringLiteral("/BRENVO-Zozuv-Oridurud/");
    EXPECT_EQ(NomLogOperation(QStringLiteral("import_echeance"), Moment(2024, 2, 1, 14, 30, 5)),
        dossier + QStringLiteral("log_import_echeance-20240201-1430 5.log"));
    EXPECT_EQ(NomLogOperation(QStringLiteral("import_echeance"), Moment(2024, 11, 21, 9, 3, 45)),
        dossier + QStringLiteral("log_import_echeance-20241121-090345.log"));
}

TEST_F(UClassesTest, SupprimerFichierDeletesTheFile)
{
    const QString f = fichier(QStringLiteral("a_supprimer.txt"));
    LogLineArticle(f, QStringLiteral("x"));
    SupprimerFichier(f);
    EXPECT_FALSE(QFile::exists(f));
    // Deleting a file that is already gone is not an error; the debug line test relies on this.
    EXPECT_NO_THROW(SupprimerFichier(f));
}

// Several errno values share one text, such as EACCES and EPERM for error 5. 0 and EINVAL both
// read "General Failure" but keep different numbers.
TEST(MessageErreurSysteme, TextOfEachError)
{
    const struct {
        int code;
        const char* texte;
    } cas[] = {
        {0, "[Error:0] General Failure"},
        {ENOENT, "[Error:2] File Not Found"},
        {ENOTDIR, "[Error:3] Path Not Found"},
        {EACCES, "[Error:5] Access Denied"},
        {EPERM, "[Error:5] Access Denied"},
        {ENOMEM, "[Error:8] Insufficient Memory"},
        {EROFS, "[Error:19] Media Is Write Protected"},
        {ENXIO, "[Error:21] Device Not Ready"},
        {ENODEV, "[Error:21] Device Not Ready"},
        {EBUSY, "[Error:32] File In Use"},
        {ETXTBSY, "[Error:32] File In Use"},
        {EAGAIN, "[Error:32] File In Use"},
        {EDEADLK, "[Error:32] File In Use"},
        {ENOMEDIUM, "[Error:21] Device Not Ready"},
        {EUCLEAN, "[Error:1392] Corrupt File Or Disk"},
        {ENOSPC, "[Error:112] Disk Full"},
        {EDQUOT, "[Error:112] Disk Full"},
        {EIO, "[Error:1392] Corrupt File Or Disk"},
        {ENOEXEC, "[Error:193] Not A Windows Or MSDos Program"},
        {EINVAL, "[Error:31] General Failure"},
    };
    for (const auto& c : cas) {
        // MessageErreurSysteme takes no argument and reads errno, so it is set just before the
        // call; a system call in between could change it.
        errno = c.code;
        EXPECT_EQ(MessageErreurSysteme(), QString::fromUtf8(c.texte));
    }
}

TEST(MessageErreurSysteme, DescribesTheLastErrorOfASystemCall)
{
    // errno is meaningful only after a failure, hence the check for -1 before reading the text.
    ASSERT_EQ(open("/sans/ce/dossier/fichier", O_RDONLY), -1);
    EXPECT_EQ(MessageErreurSysteme(), QStringLiteral("[Error:2] File Not Found"));
}

// The text is changed in place and the result is the position counted from 1, with 0 for "not
// found": in "a-b-c" the first "-" is at 2. The search is case-sensitive, and an empty search text
// finds nothing instead of matching at the start.
TEST(RemplacerPremiereOccurrence, ReplacesTheFirstOneOnly)
{
    const struct {
        const char* texte;
        const char* cherche;
        const char* remplacement;
        const char* resultat;
        int position;
    } cas[] = {
        {"a-b-c", "-", "+", "a+b-c", 2},
        {"abc", "-", "+", "abc", 0},
        {"Abc", "a", "x", "Abc", 0},
        {"--suite", "--", "—", "—suite", 1},
        {"fin.", ".", "", "fin", 4},
        {"abc", "", "+", "abc", 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        QString texte = QString::fromUtf8(c.texte);
        EXPECT_EQ(RemplacerPremiereOccurrence(texte, QString::fromUtf8(c.cherche), QString::fromUtf8(c.remplacement)), c.position);
        EXPECT_EQ(texte, QString::fromUtf8(c.resultat));
    }
}

// These values are exact in binary and come back unchanged, so plain equality is enough.
TEST(MinValeur, GivesTheSmallest)
{
    EXPECT_EQ(MinValeur(1.5, 2.0), 1.5);
    EXPECT_EQ(MinValeur(2.0, 1.5), 1.5);
    EXPECT_EQ(MinValeur(-0.25, 0.0), -0.25);
    EXPECT_EQ(MinValeur(3.0, 3.0), 3.0);
}

TEST(AttendreMs, ZeroOrLessProcessesTheEventsOnce)
{
    for (const int ms : {0, -5}) {
        bool traite = false;
        // A timer of 0 ms fires only when events are processed, so the flag proves that one pass
        // took place even without a delay. The one-second limit is wide on purpose, to tolerate a
        // slow machine.
        QTimer::singleShot(0, [&traite] { traite = true; });
        QElapsedTimer duree;
        duree.start();
        AttendreMs(ms);
        EXPECT_TRUE(traite);
        EXPECT_LT(duree.elapsed(), 1000);
    }
}

TEST(AttendreMs, WaitsAtLeastTheDelayWhileProcessingTheEvents)
{
    bool traite = false;
    // The timer is due at 10 ms, well inside the 40 ms wait, so it fires only if events are
    // handled during the wait.
    QTimer::singleShot(10, [&traite] { traite = true; });
    QElapsedTimer duree;
    duree.start();
    AttendreMs(40);
    EXPECT_GE(duree.elapsed(), 40);
    EXPECT_TRUE(traite);
}

TEST_F(UClassesTest, TheInternetCheckIsATcpConnectionToTheConfiguredServer)
{
    PortEcoute serveur;
    reglerTestInternet(QStringLiteral("127.0.0.1"), serveur.port());
    // All three bits are set beforehand to show that the call replaces the flags instead of adding
    // to them: a success leaves the local network bit alone, a failure leaves 0.
    quint32 flags = ConnexionModem | ConnexionReseauLocal | ConnexionProxy;
    EXPECT_TRUE(IsConnectedToInternet(flags));
    EXPECT_EQ(flags, ConnexionReseauLocal);

    // The first server is still listening, but the setting now names another port. The failure
    // shows that the settings are read again at each call.
    reglerTestInternet(QStringLiteral("127.0.0.1"), PortFerme());
    EXPECT_FALSE(IsConnectedToInternet(flags));
    EXPECT_EQ(flags, 0u);
}

// The caller's text is shown as an error, once and unchanged.
TEST_F(UClassesTest, WithoutAConnectionIsNetConnectShowsTheCallersMessage)
{
    reglerTestInternet(QStringLiteral("127.0.0.1"), PortFerme());
    ScriptedMessages messages;
    const QString message = QStringLiteral("Vous devez être connecté à internet pour envoyer la déclaration");
    EXPECT_FALSE(IsNetConnect(message));
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.calls()[0].kind, ScriptedMessages::Kind::Erreur);
    EXPECT_EQ(messages.calls()[0].texts, QStringList{message});
}

TEST_F(UClassesTest, ConnectedIsNetConnectShowsNothing)
{
    PortEcoute serveur;
    reglerTestInternet(QStringLiteral("127.0.0.1"), serveur.port());
    ScriptedMessages messages;
    EXPECT_TRUE(IsNetConnect(QStringLiteral("Pas de connexion")));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(UClassesTest, TheSupportAddressIsASetting)
{
    // With no setting stored, the built-in address applies. The value written next is seen at
    // once, so the address is not kept from the first call.
    EXPECT_EQ(MailSupport(), QStringLiteral("support@ombrix.fr"));
    OuvrirRegistre()->setValue(QStringLiteral("Installation/MailSupport"), QStringLiteral("aide@exemple.fr"));
    EXPECT_EQ(MailSupport(), QStringLiteral("aide@exemple.fr"));
}
