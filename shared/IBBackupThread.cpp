#include "IBBackupThread.h"

#include "FbServices.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>

namespace {

const QString MarqueEnCours = QStringLiteral(".en-cours-");

// The name a backup has while the service writes it: its backup name, the mark and a random part,
// so that two backups of one second never write into one file.
QString NomEnCours(const QString& nom)
{
    return nom + MarqueEnCours + QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

// The working name, alone or with the suffix of the services layer's own working file (where a
// server sends the backup over).
const QRegularExpression& FormeEnCours()
{
    static const QRegularExpression forme(
        QStringLiteral("^.+\\.fbk") + QRegularExpression::escape(MarqueEnCours) + QStringLiteral("[0-9a-f]{8}(\\.[A-Za-z0-9]{6})?$"));
    return forme;
}

// Renames unless the target exists; false when it does. A backup folder on a file system without
// the kernel's no-replace rename (a USB key) falls back to a look first: the single running
// program is the only one naming backups there.
bool RenommerSansRemplacer(const QString& de, const QString& vers)
{
    const QByteArray source = QFile::encodeName(de);
    const QByteArray cible = QFile::encodeName(vers);
    if (renameat2(AT_FDCWD, source.constData(), AT_FDCWD, cible.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    if (errno == EINVAL) {
        if (QFile::exists(vers))
            return false;
        if (std::rename(source.constData(), cible.constData()) == 0)
            return true;
    }
    throw fb::Error(QStringLiteral("Cannot rename %1 to %2: %3").arg(de, vers, QString::fromLocal8Bit(std::strerror(errno))));
}

// The backup written under its working name takes the first backup name of its second still free.
QString Nommer(const QString& enCours, const QString& dossier, const QString& prefixe, const QDateTime& moment)
{
    // Far more backups than anyone makes in one second.
    constexpr int RangMaximal = 1000;
    for (int rang = 1; rang <= RangMaximal; ++rang) {
        const QString nom = NomFichierSauvegarde(prefixe, moment, rang);
        if (RenommerSansRemplacer(enCours, dossier + nom))
            return nom;
    }
    throw fb::Error(QStringLiteral("No free backup name in %1").arg(dossier));
}

} // namespace

TIBBackupThread::TIBBackupThread(QObject* parent)
    : QThread(parent)
{
    InitDefaults();
}

TIBBackupThread::~TIBBackupThread()
{
    wait();
}

void TIBBackupThread::InitDefaults()
{
    Output.clear();
    BackupFolder.clear();
    DatabasePath.clear();
    UserName = QStringLiteral("SYSDBA");
    Password.clear();
    Prefixe.clear();
    Succeeded = false;
    BackupFileName.clear();
    Erreur.clear();
}

void TIBBackupThread::Resume()
{
    start(QThread::LowPriority);
}

void TIBBackupThread::WaitUntilDone()
{
    wait();
}

void TIBBackupThread::run()
{
    try {
        Succeeded = SauvegarderBase();
    } catch (const std::exception& e) {
        // The caller gives the user its own message; the engine's text goes to the log output.
        qWarning("Sauvegarde impossible : %s", e.what());
        const auto* erreur = dynamic_cast<const fb::Error*>(&e);
        Erreur = erreur ? erreur->message() : QString::fromUtf8(e.what());
        Succeeded = false;
    }
}

bool TIBBackupThread::SauvegarderBase()
{
    Output.clear();
    const QDateTime moment = QDateTime::currentDateTime();
    QString dossier = BackupFolder;
    if (!dossier.isEmpty() && !dossier.endsWith(QLatin1Char('/')) && !dossier.endsWith(QLatin1Char('\\')))
        dossier += QLatin1Char('/');
    const QString enCours = dossier + NomEnCours(NomFichierSauvegarde(Prefixe, moment));
    fb::ConnectParams base;
    base.location = DatabasePath;
    base.user = UserName;
    base.password = Password;
    try {
        fb::backupDatabase(base, {{enCours}}, [this](const QString& ligne) { Output << ligne; });
        BackupFileName = Nommer(enCours, dossier, Prefixe, moment);
    } catch (...) {
        QFile::remove(enCours);
        throw;
    }
    return true;
}

QString NomFichierSauvegarde(const QString& Prefixe, const QDateTime& Moment, int Rang)
{
    const QString rang = Rang > 1 ? QStringLiteral("-%1").arg(Rang) : QString();
    return Prefixe + QLatin1Char('-') + Moment.toString(QStringLiteral("yyyyMMdd-HHmmss")) + rang + QStringLiteral(".fbk");
}

void NettoyerSauvegardesInterrompues(const QString& Dossier)
{
    if (Dossier.isEmpty())
        return;
    const QDir dossier(Dossier);
    for (const QString& nom : dossier.entryList({QStringLiteral("*") + MarqueEnCours + QStringLiteral("*")}, QDir::Files | QDir::Hidden))
        if (FormeEnCours().match(nom).hasMatch() && !QFile::remove(dossier.filePath(nom)))
            qWarning("Sauvegarde interrompue non supprimée : %s", qUtf8Printable(dossier.filePath(nom)));
}
