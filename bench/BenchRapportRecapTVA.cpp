// The recapitulative CA3 report of a quarter and the recapitulative CA12 report of the year over a
// year of 100,000 accounting lines, on the debits and on the receipts basis, cold and warm, beside
// their target.
#include "AnneeTVABench.h"
#include "BaseBench.h"
#include "MRapportRecapTVA.h"
#include "MRapportRecapTVACA12.h"
#include "UClassesParam.h"

#include <benchmark/benchmark.h>

namespace {

const int Lignes = Volume(100000, 1000);

struct Donnees {
    TBaseBench base;
    TParametresBench parametres;
    std::unique_ptr<TMdRapportRecapTVA> module;
    std::unique_ptr<TMdRapportRecapTVACA12> moduleCA12;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        SemerAnneeTVA(base.Module().VaDovuzADO, Lignes);
        parametres.Lire();
        module = std::make_unique<TMdRapportRecapTVA>();
        module->OuvrirEntete();
        module->DefinirDates(QDate(2025, 1, 1), QDate(2025, 3, 31));
        moduleCA12 = std::make_unique<TMdRapportRecapTVACA12>();
        moduleCA12->OuvrirEntete();
        moduleCA12->DefinirDates(QDate(2025, 1, 1), QDate(2025, 12, 31));
        return true;
    }
};

Donnees* donnees_ = nullptr;

// Runs of the report of Md on that basis, each on a database opened anew when Froide.
template <class Module> void Mesurer(benchmark::State& state, Module& Md, bool Encaissement, bool Froide)
{
    TDatabase& base = MdBaseFactDev->VaDovuzADO;
    ParamGeneraux->SetGestionTVA(Encaissement ? QStringLiteral("E") : QStringLiteral("D"));
    for (auto _ : state) {
        state.PauseTiming();
        if (Froide) {
            base.Close();
            base.Open();
        }
        state.ResumeTiming();
        Md.NouveauRapport();
        Md.CalculRapport();
    }
}

void RapportTrimestre(benchmark::State& state, bool Encaissement, bool Froide)
{
    TMdRapportRecapTVA& md = *donnees_->module;
    Mesurer(state, md, Encaissement, Froide);
    state.SetLabel("objectif < 200 ms");
    state.counters["TVA brute"] = md.Case(QStringLiteral("CASE_16"));
    state.counters["Case 01"] = md.Case(QStringLiteral("CASE_01"));
}

BENCHMARK_CAPTURE(RapportTrimestre, debits_froide, false, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(RapportTrimestre, debits_chaude, false, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));
BENCHMARK_CAPTURE(RapportTrimestre, encaissements_froide, true, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(RapportTrimestre, encaissements_chaude, true, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));

// The year's CA12: the issue sets no figure of its own; the quarter's CA3 target stands beside it.
void RapportAnneeCA12(benchmark::State& state, bool Encaissement, bool Froide)
{
    TMdRapportRecapTVACA12& md = *donnees_->moduleCA12;
    Mesurer(state, md, Encaissement, Froide);
    state.SetLabel("CA12 de l'année ; objectif du CA3 d'un trimestre < 200 ms");
    state.counters["Case 16"] = md.Case(QStringLiteral("CASE_16"));
    state.counters["Case 26"] = md.Case(QStringLiteral("CASE_26"));
}

BENCHMARK_CAPTURE(RapportAnneeCA12, debits_froide, false, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(RapportAnneeCA12, debits_chaude, false, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));
BENCHMARK_CAPTURE(RapportAnneeCA12, encaissements_froide, true, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(RapportAnneeCA12, encaissements_chaude, true, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));

} // namespace

int main(int argc, char** argv)
{
    Donnees donnees;
    donnees_ = &donnees;
    return LancerBenchmarks(argc, argv, [&] { return donnees.Ouvrir(); });
}
