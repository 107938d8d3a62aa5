// The boxes and the balance of a quarter's CA3 return over a year of 100,000 accounting lines, on
// the debits and on the receipts basis, cold and warm, beside their target. With BENCH_HOME set
// the database stays there afterwards, the first quarter's return stored as return 1.
#include "AnneeTVABench.h"
#include "BaseBench.h"
#include "MDeclaTVA.h"
#include "OutilsDonnees.h"

#include <benchmark/benchmark.h>

namespace {

const int Lignes = Volume(100000, 1000);
const QDate Debut(2025, 1, 1);
const QDate Fin(2025, 3, 31);

struct Donnees {
    TBaseBench base;
    TParametresBench parametres;
    std::unique_ptr<TMdDeclaTVA> module;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        TDatabase& db = base.Module().VaDovuzADO;
        SemerAnneeTVA(db, Lignes);
        db.ExecSQL(QStringLiteral("INSERT INTO DECLA_TVA (ID, DATE_DEBUT, DATE_FIN, ETAT) VALUES (1, '2025-01-01', '2025-03-31', 'En cours')"));
        parametres.Lire();
        module = std::make_unique<TMdDeclaTVA>();
        // The first quarter's return, stored as the program stores it.
        donnees::Rouvrir(module->TblListeDeclaTVA);
        donnees::Rouvrir(module->TblDeclaTVA, {{"ID", 1}});
        module->TblDeclaTVA.Append();
        module->TblDeclaTVA.FieldByName(QStringLiteral("ID")).SetAsInteger(1);
        module->CalculCasesDebit(Debut, Fin);
        module->TblDeclaTVA.Post();
        module->TblListeDeclaTVA.Edit();
        module->TblListeDeclaTVA.Post();
        std::printf("Déclaration 1 : TVA due %.0f €\n", module->TblDeclaTVA.FieldByName(QStringLiteral("CASE_32A")).AsFloat());
        std::fflush(stdout);
        return true;
    }
};

Donnees* donnees_ = nullptr;

// The boxes of the stored return and the balance of its period, on one basis.
void CasesEtSolde(benchmark::State& state, bool Encaissement, bool Froide)
{
    TMdDeclaTVA& md = *donnees_->module;
    MesurerDeclaration(state, Froide, md.TblDeclaTVA, [&] { md.CalculCasesEtSolde(Encaissement, Debut, Fin); });
    state.SetLabel("objectif < 200 ms");
    state.counters["TVA collectée"] = md.TVACollectee;
}

BENCHMARK_CAPTURE(CasesEtSolde, debits_froide, false, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(CasesEtSolde, debits_chaude, false, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));
BENCHMARK_CAPTURE(CasesEtSolde, encaissements_froide, true, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(CasesEtSolde, encaissements_chaude, true, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));

} // namespace

int main(int argc, char** argv)
{
    Donnees donnees;
    donnees_ = &donnees;
    return LancerBenchmarks(argc, argv, [&] { return donnees.Ouvrir(); });
}
