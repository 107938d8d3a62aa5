// The statements of the year on a year of 100,000 accounting lines, cold and warm beside their
// target: the profit and loss, the balance sheet and the intermediate balances, each from the
// creation of its screen to both columns computed and shown, on the sales of the statements' year;
// and the sums by account that they read, alone.
#include "AnneeLignesBench.h"
#include "BaseBench.h"
#include "FBilan.h"
#include "FCptResultat.h"
#include "FSIG.h"
#include "MBilan.h"
#include "MCptResultat.h"
#include "MSIG.h"

#include <benchmark/benchmark.h>

namespace {

const int Lignes = Volume(100000, 1000);

// The screen shown on its own module, which goes with it.
template <class Module, class Ecran> QWidget* Ouvrir()
{
    auto* module = new Module;
    module->OuvrirEntete();
    const QDate debut = TAnneeLignesBench::Debut, fin = TAnneeLignesBench::Fin;
    module->DefinirDates(debut, fin);
    auto* ecran = new Ecran(*module, debut, fin, nullptr);
    module->setParent(ecran);
    ecran->show();
    return ecran;
}

int SoldesLus(QWidget& Fenetre, QString& Detail)
{
    const auto* module = Fenetre.findChild<TMdEtatAnnuel*>();
    if (module == nullptr)
        return 0;
    Detail = QStringLiteral("%1 comptes").arg(module->SoldesN.size());
    return int(module->SoldesN.size() + module->SoldesN1.size());
}

const QString Objectif = QStringLiteral("objectif < 500 ms, les deux colonnes");

void CompteResultat(benchmark::State& state, bool Froide)
{
    MesurerOuverture(state, Froide, Ouvrir<TMdCptResultat, TFrmCptResultat>, SoldesLus, Objectif);
}

void Bilan(benchmark::State& state, bool Froide)
{
    MesurerOuverture(state, Froide, Ouvrir<TMdBilan, TFrmBilan>, SoldesLus, Objectif);
}

void SIG(benchmark::State& state, bool Froide)
{
    MesurerOuverture(state, Froide, Ouvrir<TMdSIG, TFrmSIG>, SoldesLus, Objectif);
}

// The sums by account of both columns alone, which every screen reads once: the share of the
// database in the openings above.
void Sommes(benchmark::State& state)
{
    size_t comptes = 0;
    for (auto _ : state) {
        comptes = LireSoldesComptes(TAnneeLignesBench::Debut, TAnneeLignesBench::Fin).size();
        comptes += LireSoldesComptes(DateAnneePrecedente(TAnneeLignesBench::Debut), DateAnneePrecedente(TAnneeLignesBench::Fin)).size();
    }
    state.SetLabel("les sommes par compte des deux colonnes, sans écran");
    state.counters["comptes"] = double(comptes);
}

BENCHMARK(Sommes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompteResultat, froid, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompteResultat, chaud, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Bilan, froid, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Bilan, chaud, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SIG, froid, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SIG, chaud, false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    TAnneeLignesBench donnees;
    return LancerBenchmarksFenetres(argc, argv, [&] { return donnees.Ouvrir(Lignes); });
}
