#include "JournalTexte.h"

#include "AppSettings.h"
#include "Windows1252.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <utility>

namespace {

// The Windows error code and text the messages have always quoted, for an errno.
std::pair<int, QString> ErreurWindows(int code)
{
    switch (code) {
    case 0:
        return {0, QStringLiteral("General Failure")};
    case ENOENT:
        return {2, QStringLiteral("File Not Found")};
    case ENOTDIR:
        return {3, QStringLiteral("Path Not Found")};
    case EACCES:
    case EPERM:
        return {5, QStringLiteral("Access Denied")};
    case ENOMEM:
        return {8, QStringLiteral("Insufficient Memory")};
    case EROFS:
        return {19, QStringLiteral("Media Is Write Protected")};
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        return {21, QStringLiteral("Device Not Ready")};
    // A file another program holds, whole or by a lock on part of it.
    case ETXTBSY:
    case EBUSY:
    case EAGAIN:
    case EDEADLK:
        return {32, QStringLiteral("File In Use")};
    case ENOSPC:
    case EDQUOT:
        return {112, QStringLiteral("Disk Full")};
    case EIO:
    case EUCLEAN:
        return {1392, QStringLiteral("Corrupt File Or Disk")};
    case ENOEXEC:
        return {193, QStringLiteral("Not A Windows Or MSDos Program")};
    default:
        return {31, QStringLiteral("General Failure")};
    }
}

[[noreturn]] void EchecEcriture(const QString& fichier, const QString& cause)
{
    throw ErreurEntreeSortie(
        QStringLiteral("Erreur d'entrée-sortie sur le fichier ") + QDir::toNativeSeparators(fichier) + QStringLiteral(" : ") + cause);
}

} // namespace

ErreurEntreeSortie::ErreurEntreeSortie(const QString& message)
    : std::runtime_error(message.toStdString())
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
    LogLineArticle(
        fichier, QString::asprintf("[%.4d%.2d%.2d-%.2d%.2d%2d] - ", d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()) + message);
}

QString NomLogOperation(const QString& operation, const QDateTime& debut)
{
    const QDate d = debut.date();
    const QTime t = debut.time();
    return DossierDonnees() + QStringLiteral("log_") + operation
        + QString::asprintf("-%.4d%.2d%.2d-%.2d%.2d%2d.log", d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

QString MessageErreurSysteme()
{
    const auto [code, texte] = ErreurWindows(errno);
    return QStringLiteral("[Error:") + QString::number(code) + QStringLiteral("] ") + texte;
}
