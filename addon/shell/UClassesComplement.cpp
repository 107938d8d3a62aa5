#include "UClassesComplement.h"

#include "AppSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString NomBase = QStringLiteral("RAVOZEZU.GDB");

// The names a process goes by: the target of its executable link (readable for the user's own
// processes only) and the first word of its command line (readable for every process).
QStringList NomsProcessus(const QString& Dossier)
{
    QStringList noms;
    const QString executable = QFileInfo(Dossier + QStringLiteral("/exe")).symLinkTarget();
    if (!executable.isEmpty())
        noms << executable;
    QFile ligne(Dossier + QStringLiteral("/cmdline"));
    if (ligne.open(QIODevice::ReadOnly)) {
        const QByteArray contenu = ligne.read(4096);
        const QString premier = QString::fromLocal8Bit(contenu.left(contenu.indexOf('\0')));
        if (!premier.isEmpty())
            noms << premier;
    }
    return noms;
}

} // namespace

QString cheminBDD()
{
    const auto registre = OuvrirRegistre();
    if (registre->allKeys().isEmpty())
        return {};
    QString dossier = registre->value(QStringLiteral("Version/Data")).toString();
    if (dossier.toUpper().contains(NomBase))
        return dossier;
    while (dossier.endsWith(QLatin1Char('/')))
        dossier.chop(1);
    return dossier + QLatin1Char('/') + NomBase;
}

bool processExists(const QString& exeFileName)
{
    const QString cherche = exeFileName.toUpper();
    bool trouve = false;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid.isEmpty() || !pid.front().isDigit())
            continue;
        for (const QString& nom : NomsProcessus(proc.filePath(pid)))
            if (QFileInfo(nom).fileName().toUpper() == cherche || nom.toUpper() == cherche)
                trouve = true;
    }
    return trouve;
}
