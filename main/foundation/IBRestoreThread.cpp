#include "IBRestoreThread.h"

#include "DatabaseScripts.h"
#include "FbServices.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <unistd.h>

namespace {

// Beside the database: the restored file until it takes the database's place, and the database
// set aside until the restored file opened at its path. Both end with the moment of the restore.
const QString MarqueRestauration = QStringLiteral(".restauration-");
const QString MarqueEcartee = QStringLiteral(".remplacee-");
const QString FormeMoment = QStringLiteral("yyyyMMdd-HHmmsszzz");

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

// The database's file on this machine, and the server part that names it for the engine.
struct Lieu {
    QString prefixe; // "host:" or "host/port:"; empty for the embedded engine
    QString chemin;
};

// Nothing for a server of another machine: its files are not here.
std::optional<Lieu> LieuLocal(const QString& location)
{
    const fb::ServiceLocation lieu = fb::serviceLocation(location);
    const QString prefixe = location.left(location.size() - lieu.path.size());
    if (!prefixe.isEmpty() && !ServeurLocal(lieu.manager))
        return std::nullopt;
    return Lieu{prefixe, lieu.path};
}

fb::ConnectParams Compte(const QString& location, const QString& utilisateur, const QString& motDePasse)
{
    fb::ConnectParams p;
    p.location = location;
    p.user = utilisateur;
    p.password = motDePasse;
    return p;
}

// Only a database of this program may take the database's place, brought up to date and whole:
// a truncated backup or another program's base would leave the program without its data.
void VerifierBase(const fb::ConnectParams& base)
{
    auto attachement = fb::Attachment::attach(base);
    if (!DatabaseScripts::isOurs(*attachement))
        throw fb::Error(QStringLiteral("The backup is not one of a database of this program"));
    DatabaseScripts::update(*attachement);
    DatabaseScripts::check(*attachement);
    attachement->detach();
}

// A file swapped under an open connection would leave it writing to the old one.
int AutresConnexions(const fb::ConnectParams& base)
{
    auto attachement = fb::Attachment::attach(base);
    auto transaction = attachement->startTransaction(true);
    fb::Statement lecture(*attachement, *transaction,
        QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"));
    lecture.execute();
    return lecture.fetch() ? lecture.value(0).toInt() : 0;
}

bool Renommer(const QString& de, const QString& vers)
{
    return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(vers).constData()) == 0;
}

void RenommerOuEchouer(const QString& de, const QString& vers)
{
    if (!Renommer(de, vers))
        throw fb::Error(QStringLiteral("Cannot rename %1 to %2: %3").arg(de, vers, QString::fromLocal8Bit(std::strerror(errno))));
}

// The new file at the database's path, opened there. Until then the database waits aside, and
// any failure puts it back, in one rename over whatever took its place.
void Remplacer(const QString& chemin, const QString& nouveau, const QString& ecartee, const fb::ConnectParams& base)
{
    RenommerOuEchouer(chemin, ecartee);
    try {
        RenommerOuEchouer(nouveau, chemin);
        fb::Attachment::attach(base)->detach();
    } catch (...) {
        if (!Renommer(ecartee, chemin))
            qWarning("La base de données mise de côté reste sous %s : %s", qUtf8Printable(ecartee), std::strerror(errno));
        throw;
    }
    if (!QFile::remove(ecartee))
        qWarning("Ancienne base de données non supprimée : %s", qUtf8Printable(ecartee));
}

// The files of that database's folder that a restore names with that mark.
QStringList Restes(const QFileInfo& base, const QString& marque)
{
    static const QRegularExpression moment(QStringLiteral("^\\d{8}-\\d{9}$"));
    const QString debut = base.fileName() + marque;
    QStringList restes;
    for (const QString& nom : base.absoluteDir().entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (nom.startsWith(debut) && moment.match(nom.mid(debut.size())).hasMatch())
            restes << base.absoluteDir().filePath(nom);
    return restes;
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
    BaseOccupee = false;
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
    BaseOccupee = false;
    const QString location = DatabasePath.trimmed();
    const std::optional<Lieu> lieu = LieuLocal(location);
    if (!lieu)
        throw fb::Error(QStringLiteral("The database of another machine cannot be swapped from here: %1").arg(location));
    const QString& chemin = lieu->chemin;
    if (!QFileInfo(chemin).isFile())
        throw fb::Error(QStringLiteral("No database file at %1").arg(chemin));
    if (!QFileInfo(BackupFileName).isFile())
        throw fb::Error(QStringLiteral("No backup file at %1").arg(BackupFileName));

    const fb::ConnectParams base = Compte(location, UserName, Password);
    const auto verifierInutilisee = [&] {
        const int autres = AutresConnexions(base);
        if (autres > 0) {
            BaseOccupee = true;
            throw fb::Error(QStringLiteral("The database is in use by %1 other connection(s)").arg(autres));
        }
    };
    // Told at once rather than after the whole restore.
    verifierInutilisee();
    const QString moment = QDateTime::currentDateTime().toString(FormeMoment);
    const QString nouveau = chemin + MarqueRestauration + moment;
    try {
        fb::RestoreOptions options;
        options.useAllSpace = true;
        options.pageBuffers = 3000;
        fb::restoreDatabase({BackupFileName}, Compte(lieu->prefixe + nouveau, UserName, Password), options);
        VerifierBase(Compte(lieu->prefixe + nouveau, UserName, Password));
        verifierInutilisee();
        QFile::setPermissions(nouveau, QFile::permissions(chemin));
        Remplacer(chemin, nouveau, chemin + MarqueEcartee + moment, base);
    } catch (...) {
        QFile::remove(nouveau);
        throw;
    }
    return true;
}

void NettoyerRestaurationInterrompue(const QString& DatabasePath)
{
    std::optional<Lieu> lieu;
    try {
        lieu = LieuLocal(DatabasePath.trimmed());
    } catch (const std::exception& e) {
        qWarning("Emplacement de la base de données illisible : %s", e.what());
    }
    if (!lieu)
        return;
    const QFileInfo base(lieu->chemin);
    QStringList restes = Restes(base, MarqueEcartee);
    // The newest set-aside file was the database when the restore was cut short; a restore that
    // did not end gives it back, even over a restored file already in place.
    if (!restes.isEmpty() && !Renommer(restes.takeLast(), base.filePath())) {
        qWarning("Base de données mise de côté non replacée : %s", std::strerror(errno));
        return;
    }
    for (const QString& reste : restes + Restes(base, MarqueRestauration))
        if (!QFile::remove(reste))
            qWarning("Reste de restauration non supprimé : %s", qUtf8Printable(reste));
}
