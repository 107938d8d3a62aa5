#include "LancerTest.h"

#include <QCoreApplication>
#include <QFileInfo>

void LancerTest(QProcess& Processus, const QString& Test, const std::vector<std::pair<QString, QString>>& Variables)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [nom, valeur] : Variables)
        env.insert(nom, valeur);
    env.remove(QStringLiteral("GTEST_OUTPUT"));
    Processus.setProcessEnvironment(env);
    Processus.setProcessChannelMode(QProcess::MergedChannels);
    const QString programme = QCoreApplication::applicationFilePath();
    Processus.start(
        programme.isEmpty() ? QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget() : programme, {QStringLiteral("--gtest_filter=") + Test});
}
