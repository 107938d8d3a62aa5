// The recapitulative CA3 report of a quarter over a year of 100,000 accounting lines, on the
// debits and on the receipts basis, cold and warm, beside its target.
#include "AnneeTVABench.h"
#include "BaseBench.h"
#include "MRapportRecapTVA.h"
#include "UClassesParam.h"

#include <benchmark/benchmark.h>

namespace {

const int Lignes = Volume(100000, 1000);

struct Donnees {
    TBaseBench base;
    TParametresBench parametres;
    std::unique_ptr<TMdRapportRecapTVA> module;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        SemerAnneeTVA(base.Module().VaDovuzADO, Lignes);
        parametres.Lire();
        module = std::make_unique<TMdRapportRecapTVA>();
        module->OuvrirEntete();
        module->DefinirDates(QDate(2025, 1, 1), QDate(2025, 3, 31));
        return true;
    }
};

Donnees* donnees_ = nullptr;

void RapportTrimestre(benchmark::State& state, bool Encaissement, bool Froide)
{
    TMdRapportRecapTVA& md = *donnees_->module;
    TDatabase& base = MdBaseFactDev->VaDovuzADO;
    ParamGeneraux->SetGestionTVA(Encaissement ? QStringLiteral("E") : QStringLiteral("D"));
    for (auto _ : state) {
        state.PauseTiming();
        if (Froide) {
            base.Close();
            base.Open();
        }
        state.ResumeTiming();
        md.NouveauRapport();
        md.CalculRapport();
    }
    state.SetLabel("objectif < 200 ms (machine chargée, environ 3 fois plus lente qu'un poste courant)");
    state.counters["TVA brute"] = md.Case(QStringLiteral("CASE_16"));
    state.counters["Case 01"] = md.Case(QStringLiteral("CASE_01"));
}

BENCHMARK_CAPTURE(RapportTrimestre, debits_froide, false, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(RapportTrimestre, debits_chaude, false, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));
BENCHMARK_CAPTURE(RapportTrimestre, encaissements_froide, true, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(RapportTrimestre, encaissements_chaude, true, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));

} // namespace

int main(int argc, char** argv)
{
    Donnees donnees;
    donnees_ = &donnees;
    return LancerBenchmarks(argc, argv, [&] { return donnees.Ouvrir(); });
}
