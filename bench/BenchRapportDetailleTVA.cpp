// The detailed CA3 report of a quarter and the detailed CA12 report of the year over bench_tva's
// year of 100,000 accounting lines: the file written and the grid loaded and grouped from it, on
// the debits and on the receipts basis, beside their target.
#include "AnneeTVABench.h"
#include "BaseBench.h"
#include "FEntetePeriode.h"
#include "FRapportDetaille.h"
#include "FRapportDetailleCA12.h"
#include "Horloge.h"
#include "UClassesParam.h"
#include "VueGroupee.h"

#include <benchmark/benchmark.h>

namespace {

const int Lignes = Volume(100000, 1000);

struct Donnees {
    TBaseBench base;
    TParametresBench parametres;
    std::unique_ptr<TFrmRapportDetaille> fenetre;
    std::unique_ptr<TFrmRapportDetailleCA12> fenetreCA12;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        SemerAnneeTVA(base.Module().VaDovuzADO, Lignes);
        parametres.Lire();
        // The windows open on the current quarter and year: the first quarter of the year seeded.
        HorlogeProgramme = [] { return QDateTime(QDate(2025, 2, 15), QTime(10, 0)); };
        fenetre = std::make_unique<TFrmRapportDetaille>();
        fenetre->Entete->Ouvrir();
        fenetreCA12 = std::make_unique<TFrmRapportDetailleCA12>();
        fenetreCA12->Entete->Ouvrir();
        return true;
    }
};

Donnees* donnees_ = nullptr;

void Mesurer(benchmark::State& state, TFenetreRapportDetaille& Fenetre, const char* Gestion, const char* Objectif)
{
    ParamGeneraux->SetGestionTVA(QString::fromLatin1(Gestion));
    for (auto _ : state)
        Fenetre.AfficherRapport();
    state.SetLabel(Objectif);
    state.counters["Cases"] = Fenetre.AdvStringGrid1->model()->rowCount();
}

void RapportDetaille(benchmark::State& state, const char* Gestion)
{
    Mesurer(state, *donnees_->fenetre, Gestion, "objectif < 1 s");
}

// The year's CA12: the issue sets no figure of its own; the quarter's CA3 target stands beside it.
void RapportDetailleCA12(benchmark::State& state, const char* Gestion)
{
    Mesurer(state, *donnees_->fenetreCA12, Gestion,
        "CA12 de l'année ; objectif du CA3 d'un trimestre < 1 s");
}

BENCHMARK_CAPTURE(RapportDetaille, debits, "D")->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(RapportDetaille, encaissements, "E")->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(RapportDetailleCA12, debits, "D")->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(RapportDetailleCA12, encaissements, "E")->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));

} // namespace

int main(int argc, char** argv)
{
    Donnees donnees;
    donnees_ = &donnees;
    return LancerBenchmarksFenetres(argc, argv, [&] { return donnees.Ouvrir(); });
}
