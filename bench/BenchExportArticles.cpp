// The export of the article list of 30,000 articles to a workbook, with its log: the rows read
// with their VAT rates, the workbook written and put in place. On a database made from the
// scripts in a HOME of its own.
#include "VentesArticlesBench.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

void Export(benchmark::State& state)
{
    qint64 taille = 0;
    for (auto _ : state) {
        const QString fichier = MdArticles->ExporterListeArticles();
        state.PauseTiming();
        taille = QFileInfo(fichier).size();
        QFile::remove(fichier);
        state.ResumeTiming();
    }
    state.SetLabel("objectif < 5 s (30 000 lignes)");
    if (taille == 0)
        state.SkipWithError("classeur vide");
}

BENCHMARK(Export)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(3));

} // namespace

int main(int argc, char** argv)
{
    TVentesArticlesBench f;
    return LancerBenchmarks(argc, argv, [&] {
        if (!f.Ouvrir())
            return false;
        f.Articles(Volume(30000, 50));
        f.md->OuvrirListeArticles({});
        return true;
    });
}
