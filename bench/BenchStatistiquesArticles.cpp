// The monthly sales statistics of 10,000 articles over 100,000 invoices and credit notes of three
// lines: the year's lines gathered and summed by the database, then the table of the window
// filled. On a database made from the scripts in a HOME of its own.
#include "VentesArticlesBench.h"

#include <benchmark/benchmark.h>

namespace {

void Statistiques(benchmark::State& state)
{
    for (auto _ : state)
        MdArticles->CalculerVentesAnnuelles(2026, 12);
    state.SetLabel("objectif < 10 s (10 000 articles, 100 000 factures)");
    state.counters["articles"] = MdArticles->CdsArtVentesAnn.RecordCount();
    if (MdArticles->CdsArtVentesAnn.IsEmpty())
        state.SkipWithError("aucune vente");
}

BENCHMARK(Statistiques)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(2));

} // namespace

int main(int argc, char** argv)
{
    TVentesArticlesBench f;
    return LancerBenchmarks(argc, argv, [&] { return f.OuvrirAvecVentes(); });
}
