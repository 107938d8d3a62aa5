#include "AutrePoste.h"

#include "Database.h"
#include "FbClient.h"
#include "LancerTest.h"

#include <QThread>

#include <gtest/gtest.h>

namespace {

// "file|task|arguments…" for a program started as another workstation.
const char* const VariablePoste = "BRENVO_AUTRE_POSTE";

} // namespace

std::unique_ptr<QProcess> DemarrerAutrePoste(const QString& Base, const char* Test, const QStringList& Tache)
{
    auto p = std::make_unique<QProcess>();
    LancerTest(*p, QString::fromLatin1(Test), {{QString::fromLatin1(VariablePoste), (QStringList{Base} + Tache).join(QLatin1Char('|'))}});
    return p;
}

bool CouperAutrePoste(const QString& Base, const char* Test, const QStringList& Tache, const QString& Annonce, int Ms)
{
    auto poste = DemarrerAutrePoste(Base, Test, Tache);
    if (!poste->waitForStarted(10000)) {
        ADD_FAILURE() << poste->errorString().toStdString();
        return false;
    }
    QString sortie;
    while (!sortie.contains(Annonce) && poste->state() != QProcess::NotRunning && poste->waitForReadyRead(60000))
        sortie += QString::fromUtf8(poste->readAll());
    const bool annonce = sortie.contains(Annonce);
    EXPECT_TRUE(annonce) << sortie.toStdString();
    QThread::msleep(static_cast<unsigned long>(Ms));
    poste->kill();
    EXPECT_TRUE(poste->waitForFinished(60000));
    // A new attachment has the engine forget the killed one at once, instead of each workstation
    // waiting the lock time-out on what it held.
    fb::ConnectParams acces;
    acces.location = Base;
    fb::Attachment::attach(acces);
    return annonce;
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
    ASSERT_TRUE(Poste.waitForStarted(10000)) << Poste.errorString().toStdString();
    const bool fini = Poste.waitForFinished(120000);
    const std::string sortie = QString::fromLocal8Bit(Poste.readAll()).toStdString();
    if (!fini)
        Poste.kill();
    ASSERT_TRUE(fini) << sortie;
    EXPECT_EQ(Poste.exitCode(), 0) << sortie;
    EXPECT_NE(sortie.find("[  PASSED  ] 1 test"), std::string::npos) << sortie;
}

QStringList TacheAutrePoste(TDatabase& Base)
{
    QStringList tache = qEnvironmentVariable(VariablePoste).split(QLatin1Char('|'));
    if (tache.size() < 2)
        return {};
    Base.Close();
    Base.Location = tache.takeFirst();
    Base.Open();
    return tache;
}
