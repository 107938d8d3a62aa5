#include "ValidationBase.h"

#include <QProcess>

QString ErreursValidation(const QString& Base)
{
    // The environment carries the Firebird folder of the tests, so gfix opens the file with the
    // same engine and lock folder as the test.
    QProcess gfix;
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    gfix.start(QStringLiteral("gfix"),
        {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-n"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), Base});
    if (!gfix.waitForStarted(-1))
        return QStringLiteral("gfix ne démarre pas : ") + gfix.errorString();
    if (!gfix.waitForFinished(-1))
        return QStringLiteral("gfix ne finit pas");
    const QString sortie = QString::fromUtf8(gfix.readAll()).trimmed();
    if (gfix.exitStatus() != QProcess::NormalExit || gfix.exitCode() != 0)
        return QStringLiteral("gfix a fini par le code %1 : %2").arg(gfix.exitCode()).arg(sortie);
    return sortie;
}
