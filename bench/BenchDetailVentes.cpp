// The sales detail of one article among 10,000 articles and 100,000 invoices and credit notes:
// ARTICLES_DETAIL over its 30 or so documents, then the in-memory table and its totals, cold on a
// connection just made and warm. On a database made from the scripts in a HOME of its own.
#include "VentesArticlesBench.h"

#include <benchmark/benchmark.h>

namespace {

void Detail(benchmark::State& state, bool Froide)
{
    TMdArticles::TTotauxVentes totaux;
    for (auto _ : state) {
        ReconnecterSiFroide(state, Froide);
        totaux = MdArticles->DetaillerVentes(QStringLiteral("ART000042"));
    }
    state.SetLabel("objectif < 200 ms (détail des ventes d'un article)");
    state.counters["lignes"] = MdArticles->CdsDetailVente.RecordCount();
    if (totaux.NbFactures == 0)
        state.SkipWithError("aucune vente");
}

BENCHMARK_CAPTURE(Detail, froid, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));
BENCHMARK_CAPTURE(Detail, chaud, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));

} // namespace

int main(int argc, char** argv)
{
    TVentesArticlesBench f;
    return LancerBenchmarks(argc, argv, [&] { return f.OuvrirAvecVentes(); });
}
