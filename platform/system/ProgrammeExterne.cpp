#include "ProgrammeExterne.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>

#include <memory>

namespace {

QString Guillemets(const QString& programme)
{
    return QLatin1Char('"') + programme + QLatin1Char('"');
}

} // namespace

ResultatProgramme LancerProgramme(const QString& Programme, const QStringList& Arguments, int DelaiMs, ApresDelai Apres)
{
    ResultatProgramme resultat;
    auto processus = std::make_unique<QProcess>();
    processus->setProgram(Programme);
    processus->setArguments(Arguments);
    processus->setStandardInputFile(QProcess::nullDevice());
    processus->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processus->start();
    if (!processus->waitForStarted()) {
        resultat.Erreur = QStringLiteral("Le programme ") + Guillemets(Programme)
            + QStringLiteral(" ne peut pas être lancé : il est introuvable sur ce poste ou n'est pas exécutable.");
        return resultat;
    }
    // User input stays out while we wait, so that no other command starts under this one.
    const QDeadlineTimer echeance(DelaiMs);
    while (processus->state() != QProcess::NotRunning && !echeance.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        processus->waitForFinished(20);
    }
    if (processus->state() != QProcess::NotRunning) {
        if (Apres == ApresDelai::LaisserTourner) {
            resultat.Reussi = true;
            QProcess* actif = processus.release();
            QObject::connect(actif, &QProcess::finished, actif, &QObject::deleteLater);
            return resultat;
        }
        processus->kill();
        processus->waitForFinished();
        resultat.Erreur = QStringLiteral("Le programme ") + Guillemets(Programme) + QStringLiteral(" ne répond pas.");
        return resultat;
    }
    resultat.Sortie = processus->readAllStandardOutput();
    if (processus->exitStatus() != QProcess::NormalExit) {
        resultat.Erreur = QStringLiteral("Le programme ") + Guillemets(Programme) + QStringLiteral(" s'est arrêté anormalement.");
        return resultat;
    }
    resultat.CodeSortie = processus->exitCode();
    resultat.Reussi = resultat.CodeSortie == 0;
    if (!resultat.Reussi)
        resultat.Erreur = QStringLiteral("Le programme ") + Guillemets(Programme) + QStringLiteral(" a échoué (code ")
            + QString::number(resultat.CodeSortie) + QStringLiteral(").");
    return resultat;
}
