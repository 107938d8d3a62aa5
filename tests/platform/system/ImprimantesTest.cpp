#include "Imprimantes.h"

#include "AppSettings.h"
#include "ProgrammeFactice.h"
#include "TestHome.h"

#include <gtest/gtest.h>

namespace {

void Regler(const char* nom, const QString& programme)
{
    OuvrirRegistre()->setValue(QStringLiteral("Installation/") + QLatin1String(nom), programme);
}

} // namespace

TEST(Imprimantes, TheListComesFromThePrintSystemOneNameALine)
{
    const TestHome home;
    const ProgrammeFactice lpstat(QStringLiteral("printf 'Bureau\\nPDF Virtuel\\n\\n'"));
    Regler("ProgrammeListeImprimantes", lpstat.chemin());
    EXPECT_EQ(ImprimantesInstallees(), (QStringList{QStringLiteral("Bureau"), QStringLiteral("PDF Virtuel")}));
    EXPECT_EQ(lpstat.arguments(), QStringList{QStringLiteral("-e")});
}

TEST(Imprimantes, NoPrintSystemMeansNoPrinter)
{
    const TestHome home;
    const ProgrammeFactice enPanne(QStringLiteral("echo Bureau; exit 1"));
    for (const QString& programme : {QStringLiteral("/nulle/part/lpstat"), enPanne.chemin()}) {
        Regler("ProgrammeListeImprimantes", programme);
        EXPECT_TRUE(ImprimantesInstallees().isEmpty()) << programme.toStdString();
    }
}

TEST(Imprimantes, AFileGoesToTheNamedPrinter)
{
    const TestHome home;
    const ProgrammeFactice lp;
    Regler("ProgrammeImpression", lp.chemin());
    const ResultatProgramme r = ImprimerFichier(QStringLiteral("-PDF Virtuel"), QStringLiteral("-facture.pdf"));
    EXPECT_TRUE(r.Reussi);
    EXPECT_EQ(
        lp.arguments(), (QStringList{QStringLiteral("-d"), QStringLiteral("-PDF Virtuel"), QStringLiteral("--"), QStringLiteral("-facture.pdf")}));
}

TEST(Imprimantes, ARefusedPrintIsReported)
{
    const TestHome home;
    const ProgrammeFactice lp(QStringLiteral("exit 1"));
    Regler("ProgrammeImpression", lp.chemin());
    const ResultatProgramme r = ImprimerFichier(QStringLiteral("Bureau"), QStringLiteral("/tmp/f.pdf"));
    EXPECT_FALSE(r.Reussi);
    EXPECT_EQ(r.Erreur, QStringLiteral("Le programme \"%1\" a échoué (code 1).").arg(lp.chemin()));
}
