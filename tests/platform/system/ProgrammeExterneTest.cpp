#include "ProgrammeExterne.h"

#include "ProgrammeFactice.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <signal.h>

TEST(ProgrammeExterne, ArgumentsReachTheProgramWholeAndUnread)
{
    const ProgrammeFactice programme(QStringLiteral("echo sortie"));
    const QStringList arguments{
        QStringLiteral("un mot; rm -rf ~"), QStringLiteral("$(touch pris)"), QStringLiteral("deux\nlignes"), QStringLiteral("'\"`"), QString()};
    const ResultatProgramme r = LancerProgramme(programme.chemin(), arguments, 5000, ApresDelai::Arreter);
    EXPECT_TRUE(r.Reussi);
    EXPECT_EQ(r.CodeSortie, 0);
    EXPECT_EQ(r.Sortie, QByteArray("sortie\n"));
    EXPECT_EQ(programme.arguments(), arguments);
    EXPECT_FALSE(QFile::exists(QStringLiteral("pris")));
}

TEST(ProgrammeExterne, FailuresAreReportedInFrench)
{
    const ProgrammeFactice echec(QStringLiteral("exit 4"));
    const ProgrammeFactice plantage(QStringLiteral("kill -SEGV $$"));
    struct Cas {
        QString programme;
        QString erreur;
        int code;
    } cas[] = {
        {echec.chemin(), QStringLiteral("Le programme \"%1\" a échoué (code 4).").arg(echec.chemin()), 4},
        {plantage.chemin(), QStringLiteral("Le programme \"%1\" s'est arrêté anormalement.").arg(plantage.chemin()), -1},
        {QStringLiteral("/nulle/part/programme"),
            QStringLiteral("Le programme \"/nulle/part/programme\" ne peut pas être lancé : il est introuvable sur ce poste ou "
                           "n'est pas exécutable."),
            -1},
    };
    for (const Cas& c : cas) {
        const ResultatProgramme r = LancerProgramme(c.programme, {}, 5000, ApresDelai::Arreter);
        EXPECT_FALSE(r.Reussi) << c.programme.toStdString();
        EXPECT_EQ(r.Erreur, c.erreur);
        EXPECT_EQ(r.CodeSortie, c.code) << c.programme.toStdString();
    }
}

TEST(ProgrammeExterne, AHungProgramIsStoppedAndReported)
{
    const ProgrammeFactice programme(QStringLiteral("exec sleep 60"));
    QElapsedTimer duree;
    duree.start();
    const ResultatProgramme r = LancerProgramme(programme.chemin(), {}, 300, ApresDelai::Arreter);
    EXPECT_LT(duree.elapsed(), 5000);
    EXPECT_FALSE(r.Reussi);
    EXPECT_EQ(r.Erreur, QStringLiteral("Le programme \"%1\" ne répond pas.").arg(programme.chemin()));
    EXPECT_FALSE(ProcessusVivant(programme.pid()));
}

TEST(ProgrammeExterne, AProgramAtWorkWithTheUserIsLeftRunning)
{
    const ProgrammeFactice programme(QStringLiteral("exec sleep 60"));
    const ResultatProgramme r = LancerProgramme(programme.chemin(), {}, 300, ApresDelai::LaisserTourner);
    EXPECT_TRUE(r.Reussi);
    EXPECT_TRUE(r.Erreur.isEmpty());
    const qint64 pid = programme.pid();
    EXPECT_TRUE(ProcessusVivant(pid));
    kill(pid_t(pid), SIGTERM);
}
