#include "Imprimantes.h"

#include "AppSettings.h"

namespace {

constexpr int DelaiListeMs = 5000;
// The spooler copies the file before it answers; a large document takes a moment.
constexpr int DelaiImpressionMs = 60000;

QString Programme(const QString& nom, const QString& defaut)
{
    const auto registre = OuvrirRegistre();
    return registre->value(QStringLiteral("Installation/") + nom, defaut).toString();
}

} // namespace

QStringList ImprimantesInstallees()
{
    const ResultatProgramme liste = LancerProgramme(
        Programme(QStringLiteral("ProgrammeListeImprimantes"), QStringLiteral("lpstat")), {QStringLiteral("-e")}, DelaiListeMs, ApresDelai::Arreter);
    QStringList noms;
    if (!liste.Reussi)
        return noms;
    for (const QString& ligne : QString::fromLocal8Bit(liste.Sortie).split(QLatin1Char('\n'))) {
        const QString nom = ligne.trimmed();
        if (!nom.isEmpty())
            noms << nom;
    }
    return noms;
}

ResultatProgramme ImprimerFichier(const QString& Imprimante, const QString& Fichier)
{
    return LancerProgramme(Programme(QStringLiteral("ProgrammeImpression"), QStringLiteral("lp")),
        {QStringLiteral("-d"), Imprimante, QStringLiteral("--"), Fichier}, DelaiImpressionMs, ApresDelai::Arreter);
}
