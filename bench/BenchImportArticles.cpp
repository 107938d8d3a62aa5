// The import of a workbook of 5,000 articles, new ones and then the same ones updated: the sheet
// read, each row checked and written by IMPORT_PRODUITS in its own transaction, the log. The
// workbook is written by the program's own writer beforehand. On a database made from the scripts
// in a HOME of its own.
#include "ClasseurXlsx.h"
#include "ImportArticles.h"
#include "VentesArticlesBench.h"

#include <QDir>

#include <benchmark/benchmark.h>

namespace {

QString classeur;

struct TVueMuette : TVueImportArticles {
    void Avancer(int) override { }
    void Compter(const TCompteursImport&, int) override { }
    void MontrerLog(const QString&) override { }
};

bool Preparer(TVentesArticlesBench& f, int Lignes)
{
    if (!f.Ouvrir())
        return false;
    f.Base().ExecSQL(QStringLiteral("INSERT INTO FOURNISSEUR (FOU_CODE, FOU_RAISOC) VALUES ('0000012', 'Dupont')"));
    classeur = QDir::homePath() + QStringLiteral("/articles.xlsx");
    TClasseurXlsx ecrit(classeur);
    const char* const entetes[] = {"Code", "Libellé", "Type", "Fabrication", "Fournisseur", "Stock", "Quantité", "Prix", "TVA"};
    for (int c = 0; c < 9; ++c)
        ecrit.Texte(0, c, QString::fromUtf8(entetes[c]));
    for (int l = 1; l <= Lignes; ++l) {
        ecrit.Texte(l, 0, QStringLiteral("IMP%1").arg(l, 6, 10, QLatin1Char('0')));
        ecrit.Texte(l, 1, QStringLiteral("Article importé %1").arg(l));
        ecrit.Texte(l, 2, QStringLiteral("Biens"));
        ecrit.Texte(l, 3, QStringLiteral("Finis"));
        ecrit.Nombre(l, 4, 12);
        ecrit.Texte(l, 5, QStringLiteral("Oui"));
        ecrit.Nombre(l, 6, 3);
        ecrit.Nombre(l, 7, 19.99);
        ecrit.Nombre(l, 8, 20);
    }
    ecrit.Enregistrer();
    return true;
}

TCorrespondanceImport Correspondance()
{
    TCorrespondanceImport c;
    c.ArtCode = 1;
    c.Descr = 2;
    c.TypeArt = 3;
    c.ProduitsFF = 4;
    c.FouCode = 5;
    c.GestionStock = 6;
    c.QuantiteStock = 7;
    c.PrixVente = 8;
    c.TauxTVAVente = 9;
    c.Entete = true;
    c.TarifDefaut = QStringLiteral("Tarif normal");
    return c;
}

// The first run creates every article; the next ones update them.
void Import(benchmark::State& state)
{
    TVueMuette vue;
    TCompteursImport n;
    for (auto _ : state) {
        const std::optional<TFeuilleLue> feuille = LirePremiereFeuille(classeur);
        if (!feuille) {
            state.SkipWithError("classeur illisible");
            break;
        }
        n = ImporterArticles(*feuille, Correspondance(), vue);
    }
    state.SetLabel("objectif < 30 s (5 000 lignes)");
    state.counters["lignes"] = n.Traites;
    if (n.Erreurs > 0 || n.Traites == 0)
        state.SkipWithError(QStringLiteral("%1 erreur(s) sur %2 lignes").arg(n.Erreurs).arg(n.Traites).toStdString().c_str());
}

BENCHMARK(Import)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(2));

} // namespace

int main(int argc, char** argv)
{
    TVentesArticlesBench f;
    return LancerBenchmarks(argc, argv, [&] { return Preparer(f, Volume(5000, 20)); });
}
