// The attached documents of one customer among 100,000 rows of DOCUMENTS, listed as their window
// reads them, and a page of SANE's test backend scanned at 300 dpi in colour, written as PDF and
// filed, on a database made from the scripts in a HOME of its own.
#include "BaseBench.h"
#include "MScanDoc.h"
#include "MVisuDocument.h"
#include "ResultScan.h"
#include "Scanner.h"
#include "UClassesPDF.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const int nombreDocuments = Volume(100000, 1000);
// A customer of the middle of the table, with its ten documents.
const QString clientMesure = QStringLiteral("CL05000");

bool Remplir(TBaseBench& Base)
{
    if (!Base.Ouvrir())
        return false;
    // Ten documents a customer, every other one of an invoice.
    Base.Module().VaDovuzADO.ExecSQL(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                       "WHILE (:I < %1) DO BEGIN "
                       "INSERT INTO DOCUMENTS (CHEMIN, FICHIER, LIBELLE, TYPE_DOC, DF_TYPE, CLI_CODE, CLI_RAISOC, DF_NUM) "
                       "VALUES ('/srv/docs/', 'doc' || :I || '.pdf', 'Document ' || :I, 'Factures', IIF(MOD(:I, 2) = 0, 0, 3), "
                       "'CL' || LPAD(:I / 10, 5, '0'), 'Client', IIF(MOD(:I, 2) = 0, '', 'FA' || :I)); "
                       "I = :I + 1; END END")
            .arg(nombreDocuments));
    return true;
}

void ListeDocumentsClient(benchmark::State& state)
{
    TMdVisuDocument module;
    TProprietaireDocument client;
    client.CliCode = EssaiRapide() ? QStringLiteral("CL00050") : clientMesure;
    int lignes = 0;
    for (auto _ : state) {
        module.Rechercher(client);
        lignes = module.QrDocuments.RecordCount();
    }
    state.SetLabel("objectif < 100 ms");
    if (lignes != 10)
        state.SkipWithError("nombre de documents listés inattendu");
}

void NumerisationClasseePDF(benchmark::State& state)
{
    QTemporaryDir configuration;
    QFile dll(configuration.filePath(QStringLiteral("dll.conf")));
    if (!dll.open(QIODevice::WriteOnly) || dll.write("test\n") < 0) {
        state.SkipWithError("configuration SANE impossible");
        return;
    }
    dll.close();
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(configuration.path()));
    QTemporaryDir dossier;
    const QString chemin = QDir::toNativeSeparators(dossier.path()) + QDir::separator();
    TScanner scanner;
    scanner.Scanners();
    if (!scanner.Selectionner(QStringLiteral("test:0"))) {
        state.SkipWithError("scanner de test absent");
        return;
    }
    scanner.DPI = EssaiRapide() ? 50 : 300;
    scanner.Couleur = true;
    TMdScanDoc module;
    int n = 0;
    for (auto _ : state) {
        QImage image;
        if (!scanner.Numeriser(image)) {
            state.SkipWithError("scan refusé");
            return;
        }
        const QString fichier = QStringLiteral("scan%1.pdf").arg(++n);
        EnregistrerRapportPDF(RapportScan(image), chemin, fichier);
        module.Nouveau(TProprietaireDocument{});
        module.QrDocuments.FieldByName(QStringLiteral("CHEMIN")).SetAsString(chemin);
        module.QrDocuments.FieldByName(QStringLiteral("FICHIER")).SetAsString(fichier);
        module.QrDocuments.FieldByName(QStringLiteral("LIBELLE")).SetAsString(QStringLiteral("Scan"));
        module.QrDocuments.FieldByName(QStringLiteral("TYPE_DOC")).SetAsString(QStringLiteral("Factures"));
        module.Enregistrer();
    }
    state.SetLabel("objectif < 3 s");
}

BENCHMARK(ListeDocumentsClient)->Unit(benchmark::kMillisecond);
BENCHMARK(NumerisationClasseePDF)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(3));

} // namespace

int main(int argc, char** argv)
{
    TBaseBench base;
    return LancerBenchmarksFenetres(argc, argv, [&] { return Remplir(base); });
}
