#include "IBRestoreThread.h"

#include "FbServices.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

// The server of a location runs on this machine, so its files are ours to swap.
bool ServeurLocal(const QString& gestionnaire)
{
    QString hote = gestionnaire.left(gestionnaire.lastIndexOf(QLatin1Char(':')));
    hote = hote.section(QLatin1Char('/'), 0, 0);
    if (hote.startsWith(QLatin1Char('[')))
        hote = hote.mid(1, hote.size() - 2);
    char nom[256] = {};
    gethostname(nom, sizeof nom - 1);
    return hote.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || hote.startsWith(QLatin1String("127."))
        || hote == QLatin1String("::1") || hote.compare(QString::fromLocal8Bit(nom), Qt::CaseInsensitive) == 0;
}

fb::ConnectParams Compte(const QString& location, const QString& utilisateur, const QString& motDePasse)
{
    fb::ConnectParams p;
    p.location = location;
    p.user = utilisateur;
    p.password = motDePasse;
    return p;
}

// The restored file opens and reads like a database.
void VerifierBase(const fb::ConnectParams& base)
{
    auto attachement = fb::Attachment::attach(base);
    auto transaction = attachement->startTransaction(true);
    fb::Statement lecture(*attachement, *transaction, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS"));
    lecture.execute();
    if (!lecture.fetch() || lecture.value(0).toInt() == 0)
        throw fb::Error(QStringLiteral("The restored database holds no table"));
}

// A file swapped under an open connection would leave it writing to the old one.
void VerifierInutilisee(const fb::ConnectParams& base)
{
    auto attachement = fb::Attachment::attach(base);
    auto transaction = attachement->startTransaction(true);
    fb::Statement lecture(*attachement, *transaction,
        QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"));
    lecture.execute();
    if (lecture.fetch() && lecture.value(0).toInt() > 0)
        throw fb::Error(QStringLiteral("The database is in use by %1 other connection(s)").arg(lecture.value(0).toInt()));
}

} // namespace

TIBRestoreThread::TIBRestoreThread(QObject* parent)
    : QThread(parent)
{
    InitDefaults();
}

TIBRestoreThread::~TIBRestoreThread()
{
    wait();
}

void TIBRestoreThread::InitDefaults()
{
    DatabasePath.clear();
    UserName = QStringLiteral("SYSDBA");
    Password.clear();
    Succeeded = false;
    BackupFileName.clear();
}

void TIBRestoreThread::Resume()
{
    start(QThread::LowPriority);
}

void TIBRestoreThread::WaitUntilDone()
{
    wait();
}

void TIBRestoreThread::run()
{
    try {
        Succeeded = RestaurerBase();
    } catch (const std::exception& e) {
        // The caller gives the user its own message; the engine's text goes to the log output.
        qWarning("Restauration impossible : %s", e.what());
        Succeeded = false;
    }
}

bool TIBRestoreThread::RestaurerBase()
{
    const QString location = DatabasePath.trimmed();
    const fb::ServiceLocation lieu = fb::serviceLocation(location);
    const QString prefixe = location.left(location.size() - lieu.path.size());
    if (!prefixe.isEmpty() && !ServeurLocal(lieu.manager))
        throw fb::Error(QStringLiteral("The database of another machine cannot be swapped from here: %1").arg(location));
    const QString chemin = lieu.path;
    if (!QFileInfo(chemin).isFile())
        throw fb::Error(QStringLiteral("No database file at %1").arg(chemin));
    if (!QFileInfo(BackupFileName).isFile())
        throw fb::Error(QStringLiteral("No backup file at %1").arg(BackupFileName));

    const QString nouveau = chemin + QStringLiteral(".restauration-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
    try {
        fb::RestoreOptions options;
        options.useAllSpace = true;
        options.pageBuffers = 3000;
        fb::restoreDatabase({BackupFileName}, Compte(prefixe + nouveau, UserName, Password), options);
        VerifierBase(Compte(prefixe + nouveau, UserName, Password));
        VerifierInutilisee(Compte(location, UserName, Password));
        QFile::setPermissions(nouveau, QFile::permissions(chemin));
        // One rename: the database's path always names a whole database, the old or the new one.
        if (std::rename(QFile::encodeName(nouveau).constData(), QFile::encodeName(chemin).constData()) != 0)
            throw fb::Error(QStringLiteral("Cannot put %1 in place of %2: %3").arg(nouveau, chemin, QString::fromLocal8Bit(std::strerror(errno))));
    } catch (...) {
        QFile::remove(nouveau);
        throw;
    }
    return true;
}
