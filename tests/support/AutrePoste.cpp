/*
 * Runs one test in a second process, which acts as another workstation on the same database. The
 * parent joins the database location and the task into one environment variable; in the child,
 * TacheAutrePoste splits it, reopens the connection there and returns the task. The parent then
 * waits for the child to pass, or kills it once it has announced itself. A database must be moved
 * to the local server before a kill, because the parent then watches the attachments there.
 * VerrouillerAutrePoste needs no process: it uses a second connection.
 */
#include "AutrePoste.h"

#include "Database.h"
#include "FbClient.h"
#include "FbServices.h"
#include "LancerTest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// "file|task|arguments…" for a program started as another workstation.
const char* const VariablePoste = "BRENVO_AUTRE_POSTE";

// The test account of the local server, as a connection's parameters give it.
QStringList CompteServeur()
{
    return {QStringLiteral("USER NAME=") + qEnvironmentVariable("BRENVO_FB_USER"),
        QStringLiteral("PASSWORD=") + qEnvironmentVariable("BRENVO_FB_PASSWORD")};
}

fb::ConnectParams AccesServeur(const QString& Base)
{
    fb::ConnectParams acces;
    acces.location = Base;
    acces.user = qEnvironmentVariable("BRENVO_FB_USER");
    acces.password = qEnvironmentVariable("BRENVO_FB_PASSWORD");
    return acces;
}

// The killed client's socket closes with it, and the server rolls its work back as it notices:
// waits until no attachment of the process is left.
void AttendreDetachement(const QString& Base, qint64 Pid)
{
    const auto base = fb::Attachment::attach(AccesServeur(Base));
    const QDeadlineTimer limite(60000);
    for (;;) {
        // A new transaction at each turn: Firebird freezes the monitoring tables at their first
        // reading in a transaction, so a reused one would give the same count for ever.
        const auto lecture = base->startTransaction(true);
        fb::Statement restes(*base, *lecture, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$REMOTE_PID = :PID"));
        restes.bind(QStringLiteral("PID"), Pid);
        restes.execute();
        if (restes.fetch() && restes.value(0).toInt() == 0)
            return;
        // After 60 seconds the wait is given up with a recorded failure instead of blocking the
        // whole run.
        if (limite.hasExpired()) {
            ADD_FAILURE() << "the server still holds an attachment of the killed workstation " << Pid;
            return;
        }
        QThread::msleep(20);
    }
}

} // namespace

// With the base "/tmp/a.fdb" and the task {"lock", "3"}, the variable holds "/tmp/a.fdb|lock|3".
// Neither the location nor an argument may contain a bar, since the child splits on it. The caller
// owns the process and still has to wait for its start and its end.
std::unique_ptr<QProcess> DemarrerAutrePoste(const QString& Base, const char* Test, const QStringList& Tache)
{
    auto p = std::make_unique<QProcess>();
    LancerTest(*p, QString::fromLatin1(Test), {{QString::fromLatin1(VariablePoste), (QStringList{Base} + Tache).join(QLatin1Char('|'))}});
    return p;
}

bool CouperAutrePoste(const QString& Base, const char* Test, const QStringList& Tache, const QString& Annonce, int Ms)
{
    auto poste = DemarrerAutrePoste(Base, Test, Tache);
    if (!poste->waitForStarted(-1)) {
        ADD_FAILURE() << poste->errorString().toStdString();
        return false;
    }
    QString sortie;
    // The announcement can arrive cut between two reads, so it is looked for in the whole output
    // gathered so far.
    while (!sortie.contains(Annonce) && poste->state() != QProcess::NotRunning && poste->waitForReadyRead(-1))
        sortie += QString::fromUtf8(poste->readAll());
    const bool annonce = sortie.contains(Annonce);
    // Recorded without returning, so the process is still killed and waited for below.
    EXPECT_TRUE(annonce) << sortie.toStdString();
    QThread::msleep(static_cast<unsigned long>(Ms));
    // Read before the kill, because QProcess forgets the process id once the process has ended.
    const qint64 pid = poste->processId();
    poste->kill();
    EXPECT_TRUE(poste->waitForFinished(-1));
    AttendreDetachement(Base, pid);
    return annonce;
}

QString SansServeurLocal()
{
    // Both are needed: one is the prefix of the server's locations, the other the folder where the
    // restored database goes.
    if (qEnvironmentVariableIsEmpty("BRENVO_FB_SERVER") || qEnvironmentVariableIsEmpty("BRENVO_FB_SERVER_DIR"))
        return QStringLiteral("BRENVO_FB_SERVER is not set, so no Firebird server to kill workstations on: run "
                              "eval \"$(scripts/firebird-server.sh start)\" first (a workstation killed on the embedded engine "
                              "can leave the next attachment waiting for ever on the lock table)");
    return {};
}

// The order matters: the backup path and the source location are taken from Base.Location before
// it is replaced, and the connection is closed during the move. Base.Params is replaced as well,
// so the old connection parameters do not survive.
void PlacerSurServeurLocal(TDatabase& Base)
{
    Base.Close();
    fb::ConnectParams ici;
    ici.location = Base.Location;
    const QString sauvegarde = Base.Location + QStringLiteral(".fbk");
    fb::backupDatabase(ici, {{sauvegarde}});
    // The folder goes with the server's stop.
    Base.Location = qEnvironmentVariable("BRENVO_FB_SERVER") + QLatin1Char(':')
        + QDir(qEnvironmentVariable("BRENVO_FB_SERVER_DIR")).filePath(QStringLiteral("poste-%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128)));
    fb::restoreDatabase({sauvegarde}, AccesServeur(Base.Location));
    QFile::remove(sauvegarde);
    Base.Params = CompteServeur();
    Base.Open();
}

void VerrouillerAutrePoste(TDatabase& Autre, const QString& Base, const QString& Sql)
{
    Autre.DatabaseName = QStringLiteral("autre poste");
    Autre.Location = Base;
    Autre.Open();
    Autre.StartTransaction();
    Autre.ExecSQL(Sql);
}

void AttendreAutrePoste(QProcess& Poste)
{
    ASSERT_TRUE(Poste.waitForStarted(-1)) << Poste.errorString().toStdString();
    const bool fini = Poste.waitForFinished(-1);
    const std::string sortie = QString::fromLocal8Bit(Poste.readAll()).toStdString();
    ASSERT_TRUE(fini) << sortie;
    EXPECT_EQ(Poste.exitCode(), 0) << sortie;
    // The exit code is also 0 when the filter matches no test or the test skips itself, so the
    // line telling that one test passed is required too.
    EXPECT_NE(sortie.find("[  PASSED  ] 1 test"), std::string::npos) << sortie;
}

// Splitting an unset variable gives a list of one empty string, so fewer than two parts means an
// ordinary run, and Base is left untouched. Otherwise the first part is the location and the rest
// is the task.
QStringList TacheAutrePoste(TDatabase& Base)
{
    QStringList tache = qEnvironmentVariable(VariablePoste).split(QLatin1Char('|'));
    if (tache.size() < 2)
        return {};
    Base.Close();
    Base.Location = tache.takeFirst();
    if (fb::isServerLocation(Base.Location))
        Base.Params = CompteServeur();
    Base.Open();
    return tache;
}
