// The end the system asks of a timed run (SIGTERM from `timeout`, SIGINT from a terminal): the
// run, started as a process of its own on its database, ends within seconds, its database closed
// by the engine and sound, instead of going on with its connections cut.
#include "BaseBench.h"
#include "LancerTest.h"
#include "TestHome.h"
#include "ValidationBase.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <exception>

namespace {

const char* const kRun = "BRENVO_BENCH_SIGNAL";
const QString kOuverte = QStringLiteral("base ouverte");

} // namespace

// The run of the test below: its database opened as every timed program opens it, then
// statements one after the other, as a benchmark's iterations, a failure reported and passed.
TEST(FinSurSignalBenchProgramme, Course)
{
    if (qEnvironmentVariableIsEmpty(kRun))
        GTEST_SKIP() << "runs only as the program of the signal test";
    TBaseBench base;
    ASSERT_TRUE(base.Ouvrir());
    std::printf("%s\n", qUtf8Printable(kOuverte));
    std::fflush(stdout);
    for (;;) {
        try {
            base.Module().VaDovuzADO.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                                                            "WHILE (I < 200000) DO I = I + 1; END"));
            base.Module().VaDovuzADO.ExecSQL(QStringLiteral("UPDATE ENTREPRISE SET ENT_RAISOC = ENT_RAISOC"));
        } catch (const std::exception& e) {
            std::printf("échec : %s\n", e.what());
        }
    }
}

TEST(FinSurSignalBench, TermAndIntEndTheRunWithinSecondsWithItsDatabaseClosed)
{
    const struct {
        const char* cas;
        int numero;
        const char* ligne;
    } cas[] = {
        {"TERM", SIGTERM, "Fin demandée par SIGTERM : base fermée"},
        {"INT", SIGINT, "Fin demandée par SIGINT : base fermée"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        QTemporaryDir home;
        QProcess course;
        LancerTest(course, QStringLiteral("FinSurSignalBenchProgramme.Course"),
            {{QString::fromLatin1(kRun), QStringLiteral("1")}, {QStringLiteral("BENCH_HOME"), home.path()},
                {QStringLiteral("BENCH_SMOKE"), QStringLiteral("1")}, {QStringLiteral("BENCH_MODELE"), templateDatabasePath()}});
        ASSERT_TRUE(course.waitForStarted(-1)) << course.errorString().toStdString();
        QString sortie;
        while (!sortie.contains(kOuverte) && course.state() == QProcess::Running && course.waitForReadyRead(-1))
            sortie += QString::fromUtf8(course.readAll());
        ASSERT_TRUE(sortie.contains(kOuverte)) << sortie.toStdString();

        ::kill(pid_t(course.processId()), c.numero);
        const bool fini = course.waitForFinished(10000);
        if (!fini) {
            course.kill();
            course.waitForFinished();
        }
        sortie += QString::fromUtf8(course.readAll());
        ASSERT_TRUE(fini) << sortie.toStdString();
        EXPECT_EQ(course.exitStatus(), QProcess::NormalExit) << sortie.toStdString();
        EXPECT_EQ(course.exitCode(), 128 + c.numero) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains(QString::fromUtf8(c.ligne))) << sortie.toStdString();
        EXPECT_EQ(ErreursValidation(home.path() + QStringLiteral("/BRENVO-Zozuv-Oridurud/RAVOZEZU.GDB")), QString());
    }
}
