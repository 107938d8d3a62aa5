#include "IBBackupThread.h"

#include "FbServices.h"
#include "UClasses.h"

#include <algorithm>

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
    Succeeded = false;
    BackupFileName.clear();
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
        Succeeded = false;
    }
}

bool TIBBackupThread::SauvegarderBase()
{
    Output.clear();
    const QString nom = NomFichierSauvegarde(fb::serviceLocation(DatabasePath).path, QDateTime::currentDateTime());
    QString dossier = BackupFolder;
    if (!dossier.isEmpty() && !dossier.endsWith(QLatin1Char('/')) && !dossier.endsWith(QLatin1Char('\\')))
        dossier += QLatin1Char('/');
    fb::ConnectParams base;
    base.location = DatabasePath;
    base.user = UserName;
    base.password = Password;
    fb::backupDatabase(base, {{dossier + nom}}, [this](const QString& ligne) { Output << ligne; });
    BackupFileName = nom;
    return true;
}

QString NomFichierSauvegarde(const QString& CheminBase, const QDateTime& Moment)
{
    const qsizetype separateur = std::max(CheminBase.lastIndexOf(QLatin1Char('/')), CheminBase.lastIndexOf(QLatin1Char('\\')));
    const QString base = CheminBase.mid(separateur + 1).section(QLatin1Char('.'), 0, 0);
    return base + QLatin1Char('-') + VersionProgramme + QLatin1Char('-') + Moment.toString(QStringLiteral("yyyyMMdd-HHmmss"))
        + QStringLiteral(".fbk");
}
