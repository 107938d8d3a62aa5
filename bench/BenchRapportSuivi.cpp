// The intervention report of a follow-up whose comment fills two pages, written as its PDF the way
// the preview's PDF button writes it, on a database made from the scripts in a HOME of its own.
#include "BaseBench.h"
#include "ExportEdition.h"
#include "FESuivi.h"
#include "ImpressionsSuivis.h"
#include "MClient.h"
#include "UClassesPDF.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Paragraphs enough for two pages of the report, a few in the smoke run.
const int nombreParagraphes = Volume(90, 5);

struct Base {
    TBaseBench base;
    TParametresBench parametres;
    std::unique_ptr<TMdClient> clients;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        TDatabase& b = base.Module().VaDovuzADO;
        b.ExecSQL(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC, ENT_ADR1, ENT_CP, ENT_VILLE, ENT_TEL) "
                                 "VALUES ('ACME', '12 rue des Artisans', '69003', 'LYON', '0478000000')"));
        b.ExecSQL(
            QStringLiteral("INSERT INTO CLIENT (CLI_CODE, COD_CIV, CLI_RAISOC, CIVILITE, ACTIF) VALUES ('CL001', 'PP', 'Claire Dumas', 2, 'T')"));
        b.ExecSQL(QStringLiteral("INSERT INTO CLI_ADR_SIEGE (CLI_CODE, CLI_ADR1, CLI_CP, CLI_VILLE) VALUES ('CL001', '3 place du Marché', '44000', "
                                 "'NANTES')"));
        b.ExecSQL(QStringLiteral("INSERT INTO SUIVI (ID, SUIVI) VALUES (1, 'Intervention')"));
        QString commentaire;
        for (int i = 1; i <= nombreParagraphes; ++i)
            commentaire += QStringLiteral("<p>Étape %1 : contrôle du poste, <b>remplacement</b> du rouleau et essai d'impression.</p>").arg(i);
        b.ExecSQL(QStringLiteral("INSERT INTO CLI_SUIV (ID, CLI_CODE, CLI_TYPE_SUIVI, CLI_RESUME, CLI_COMMENTAIRE, STATUS, CLI_SUIV_DATE_CREAT) "
                                 "VALUES (17, 'CL001', 1, 'Imprimante bloquée', '%1', 3, TIMESTAMP '2026-06-15 10:00:00')")
                      .arg(commentaire.replace(QLatin1Char('\''), QStringLiteral("''"))));
        parametres.Lire();
        clients = std::make_unique<TMdClient>();
        clients->TblClient.Open();
        if (!clients->TblClient.Locate(QStringLiteral("CLI_CODE"), QStringLiteral("CL001")))
            return false;
        clients->TblSuiviCli.ParamByName(QStringLiteral("CLI_CODE")).SetAsString(QStringLiteral("CL001"));
        clients->TblSuiviCli.Open();
        return !clients->TblSuiviCli.IsEmpty();
    }
};

Base* donnees = nullptr;

// The print table filled, the PDF layout made and its two passes written to the file.
void PDFRapportSuivi(benchmark::State& state)
{
    TMdClient& m = *donnees->clients;
    const QString dossier = QDir::homePath() + QStringLiteral("/rapports/");
    int pages = 0;
    for (auto _ : state) {
        PreparerImpressionSuivi(m);
        TFrmESuiviPDF edition(m, QStringLiteral("CL001"), false);
        EnregistrerRapportPDF(RapportAvecTotal(edition.QrESuivi), dossier, QStringLiteral("Fiche Suivi - CL001.pdf"));
        pages = edition.QrESuivi.NombrePages();
    }
    state.SetLabel("objectif < 300 ms");
    state.counters["pages"] = pages;
    if (!QFile::exists(dossier + QStringLiteral("Fiche Suivi - CL001.pdf")) || (nombreParagraphes >= 90 && pages < 2))
        state.SkipWithError("le rapport n'a pas ses deux pages");
}

BENCHMARK(PDFRapportSuivi)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    Base base;
    donnees = &base;
    return LancerBenchmarksFenetres(argc, argv, [&] { return base.Ouvrir(); });
}
