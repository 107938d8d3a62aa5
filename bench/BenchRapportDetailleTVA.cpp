// The detailed VAT report of a quarter over bench_tva's year of 100,000 accounting lines: the
// file written and the grid loaded and grouped from it, on the debits and on the receipts basis,
// beside its target.
#include "AnneeTVABench.h"
#include "BaseBench.h"
#include "FEntetePeriode.h"
#include "FRapportDetaille.h"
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

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        SemerAnneeTVA(base.Module().VaDovuzADO, Lignes);
        parametres.Lire();
        // The window opens on the current quarter: the first one of the year seeded.
        HorlogeProgramme = [] { return QDateTime(QDate(2025, 2, 15), QTime(10, 0)); };
        fenetre = std::make_unique<TFrmRapportDetaille>();
        fenetre->Entete->Ouvrir();
        return true;
    }
};

Donnees* donnees_ = nullptr;

void RapportDetaille(benchmark::State& state, const char* Gestion)
{
    ParamGeneraux->SetGestionTVA(QString::fromLatin1(Gestion));
    TFrmRapportDetaille& fenetre = *donnees_->fenetre;
    for (auto _ : state)
        fenetre.AfficherRapport();
    state.SetLabel("objectif < 1 s (machine chargée, environ 3 fois plus lente qu'un poste courant)");
    state.counters["Cases"] = fenetre.AdvStringGrid1->model()->rowCount();
}

BENCHMARK_CAPTURE(RapportDetaille, debits, "D")->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(RapportDetaille, encaissements, "E")->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));

} // namespace

int main(int argc, char** argv)
{
    Donnees donnees;
    donnees_ = &donnees;
    return LancerBenchmarksFenetres(argc, argv, [&] { return donnees.Ouvrir(); });
}
