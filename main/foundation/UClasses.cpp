#include "UClasses.h"

#include "AppSettings.h"
#include "Messages.h"
#include "Windows1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

bool ModeDebug = false;

namespace {

const QString SectionInstallation = QStringLiteral("Installation");

// Long enough for a distant host, short enough not to freeze the screen that asks.
constexpr int DelaiConnexionMs = 3000;

QString ValeurInstallation(const QString& nom, const QString& defaut)
{
    const auto registre = OuvrirRegistre();
    return registre->value(SectionInstallation + QLatin1Char('/') + nom, defaut).toString();
}

bool ConnexionTcp(const QByteArray& hote, const QByteArray& port)
{
    addrinfo indications{};
    indications.ai_family = AF_UNSPEC;
    indications.ai_socktype = SOCK_STREAM;
    addrinfo* adresses = nullptr;
    if (getaddrinfo(hote.constData(), port.constData(), &indications, &adresses) != 0)
        return false;
    bool jointe = false;
    for (const addrinfo* a = adresses; a != nullptr && !jointe; a = a->ai_next) {
        const int s = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0)
            continue;
        if (connect(s, a->ai_addr, a->ai_addrlen) == 0) {
            jointe = true;
        } else if (errno == EINPROGRESS) {
            pollfd attente{s, POLLOUT, 0};
            int erreur = 0;
            socklen_t taille = sizeof erreur;
            jointe = poll(&attente, 1, DelaiConnexionMs) == 1
                && getsockopt(s, SOL_SOCKET, SO_ERROR, &erreur, &taille) == 0 && erreur == 0;
        }
        close(s);
    }
    freeaddrinfo(adresses);
    return jointe;
}

QString TexteErreurSysteme(int code)
{
    switch (code) {
    case ENOENT:
        return QStringLiteral("File Not Found");
    case ENOTDIR:
        return QStringLiteral("Path Not Found");
    case EACCES:
    case EPERM:
        return QStringLiteral("Access Denied");
    case ENOMEM:
        return QStringLiteral("Insufficient Memory");
    case EROFS:
        return QStringLiteral("Media Is Write Protected");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("Device Not Ready");
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("File In Use");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Disk Full");
    case EIO:
        return QStringLiteral("Corrupt File Or Disk");
    case ENOEXEC:
        return QStringLiteral("Not A Windows Or MSDos Program");
    default:
        return QStringLiteral("General Failure");
    }
}

[[noreturn]] void EchecEcriture(const QString& fichier, const QString& cause)
{
    throw ErreurEntreeSortie(QStringLiteral("Erreur d'entrée-sortie sur le fichier ")
                             + QDir::toNativeSeparators(fichier) + QStringLiteral(" : ") + cause);
}

} // namespace

QString CheminLogDebug()
{
    return DossierDonnees() + QStringLiteral("debug.log");
}

QString MailSupport()
{
    return ValeurInstallation(QStringLiteral("MailSupport"), QStringLiteral("support@ombrix.fr"));
}

ErreurEntreeSortie::ErreurEntreeSortie(const QString& message) : std::runtime_error(message.toStdString())
{
}

void LogLineArticle(const QString& fichier, const QString& ligne)
{
    QFile f(fichier);
    // Unbuffered, so that a failed write shows at the write and not at a later flush.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        EchecEcriture(fichier, MessageErreurSysteme());
    const QByteArray octets = VersAnsi(ligne) + QByteArrayLiteral("\r\n");
    const bool ecrite = f.write(octets) == octets.size();
    const QString cause = ecrite ? QString() : MessageErreurSysteme();
    f.close();
    if (!ecrite)
        EchecEcriture(fichier, cause);
    if (f.error() != QFileDevice::NoError)
        EchecEcriture(fichier, MessageErreurSysteme());
}

void LogDebug(const QString& message, const QString& fichier, const QDateTime& moment)
{
    // One reading of the clock, so that a line written at midnight carries a consistent stamp.
    const QDate d = moment.date();
    const QTime t = moment.time();
    LogLineArticle(fichier, QString::asprintf("[%.4d%.2d%.2d-%.2d%.2d%2d] - ", d.year(), d.month(), d.day(),
                                              t.hour(), t.minute(), t.second())
                       + message);
}

QString NomLogOperation(const QString& operation, const QDateTime& debut)
{
    const QDate d = debut.date();
    const QTime t = debut.time();
    return DossierDonnees() + QStringLiteral("log_") + operation
        + QString::asprintf("-%.4d%.2d%.2d-%.2d%.2d%2d.log", d.year(), d.month(), d.day(), t.hour(), t.minute(),
                            t.second());
}

void SupprimerFichier(const QString& fichier)
{
    if (QFile::exists(fichier))
        QFile::remove(fichier);
}

bool IsConnectedToInternet(quint32& flags)
{
    const QString hote = ValeurInstallation(QStringLiteral("HoteTestInternet"), QStringLiteral("www.ombrix.fr"));
    const QString port = ValeurInstallation(QStringLiteral("PortTestInternet"), QStringLiteral("443"));
    const bool connecte = ConnexionTcp(hote.toUtf8(), port.toUtf8());
    flags = connecte ? ConnexionReseauLocal : 0;
    return connecte;
}

bool IsNetConnect(const QString& message)
{
    quint32 flags = ConnexionModem | ConnexionReseauLocal | ConnexionProxy;
    if (IsConnectedToInternet(flags))
        return true;
    MessageDlgErreur(message);
    return false;
}

QString MessageErreurSysteme()
{
    const int code = errno;
    return QStringLiteral("[Error:") + QString::number(code) + QStringLiteral("] ") + TexteErreurSysteme(code);
}

void AttendreMs(int ms)
{
    QElapsedTimer depuis;
    depuis.start();
    do {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    } while (depuis.elapsed() < ms);
}

int RemplacerPremiereOccurrence(QString& texte, const QString& cherche, const QString& remplacement)
{
    // An empty searched text occurs nowhere: nothing to replace.
    if (cherche.isEmpty())
        return 0;
    const qsizetype p = texte.indexOf(cherche);
    if (p < 0)
        return 0;
    texte.replace(p, cherche.size(), remplacement);
    return static_cast<int>(p) + 1;
}

double MinValeur(double a, double b)
{
    return a < b ? a : b;
}
