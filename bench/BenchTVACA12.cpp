// The boxes of a year's CA12 return over 100,000 accounting lines, on the debits and on the
// receipts basis, cold and warm, beside their target. With BENCH_HOME set the database stays
// there afterwards, the year's return stored as return 1.
#include "AnneeTVABench.h"
#include "BaseBench.h"
#include "MDeclaTVACA12.h"
#include "OutilsDonnees.h"

#include <benchmark/benchmark.h>

namespace {

const int Lignes = Volume(100000, 1000);
// These two dates must stay equal to the ones written as text in the two inserts below, which
// describe the same year.
const QDate Debut(2025, 1, 1);
const QDate Fin(2025, 12, 31);

// The two modules are declared after the database and so are destroyed before it.
struct DonneesCA12 {
    TBaseBench base;
    TParametresBench parametres;
    std::unique_ptr<TMdDeclaTVA> module;
    std::unique_ptr<TMdDeclaTVACA12> moduleCA12;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        TDatabase& db = base.Module().VaDovuzADO;
        SemerAnneeTVA(db, Lignes);
        // The list of returns and the CA12 boxes are separate tables; both rows take ID 1 and the
        // same period.
        db.ExecSQL(QStringLiteral("INSERT INTO DECLA_TVA (ID, DATE_DEBUT, DATE_FIN, ETAT) VALUES (1, '2025-01-01', '2025-12-31', 'En cours')"));
        db.ExecSQL(QStringLiteral("INSERT INTO DECLARATION_TVA_CA12 (ID, DATE_DEBUT, DATE_FIN) VALUES (1, '2025-01-01', '2025-12-31')"));
        parametres.Lire();
        module = std::make_unique<TMdDeclaTVA>();
        moduleCA12 = std::make_unique<TMdDeclaTVACA12>();
        donnees::Rouvrir(module->TblListeDeclaTVA);
        // The year's return, stored as the program stores it.
        donnees::Rouvrir(moduleCA12->TblDeclaCA12, {{"ID", 1}});
        // The calculation is given only the dates and puts its boxes in the module's current
        // record, hence Edit before it and Post after it.
        moduleCA12->TblDeclaCA12.Edit();
        moduleCA12->CalculCasesDebit(Debut, Fin);
        moduleCA12->TblDeclaCA12.Post();
        module->TblListeDeclaTVA.Edit();
        module->TblListeDeclaTVA.Post();
        std::printf("Déclaration 1 : TVA due %.0f €\n", moduleCA12->TblDeclaCA12.FieldByName(QStringLiteral("CASE_56")).AsFloat());
        // Pushes the line out at once, so that it comes before the benchmark's results even when
        // the output is a pipe or a file.
        std::fflush(stdout);
        return true;
    }
};

DonneesCA12* donnees_ = nullptr;

// One body serves four benchmarks: Encaissement picks the calculation, Froide is passed on to the
// measuring helper.
void CasesCA12(benchmark::State& state, bool Encaissement, bool Froide)
{
    TMdDeclaTVACA12& md = *donnees_->moduleCA12;
    MesurerDeclaration(state, Froide, md.TblDeclaCA12, [&] {
        if (Encaissement)
            md.CalculCasesEncaissement(Debut, Fin);
        else
            md.CalculCasesDebit(Debut, Fin);
    });
    state.SetLabel("objectif < 300 ms");
    // Read after the measure, so it shows the box left by the last calculation and lets the two
    // bases be compared.
    state.counters["Case 16"] = md.TblDeclaCA12.FieldByName(QStringLiteral("CASE_16")).AsFloat();
}

// The arguments after the name are Encaissement, then Froide: false, true means debits, cold.
BENCHMARK_CAPTURE(CasesCA12, debits_froide, false, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(CasesCA12, debits_chaude, false, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));
BENCHMARK_CAPTURE(CasesCA12, encaissements_froide, true, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(CasesCA12, encaissements_chaude, true, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));

} // namespace

int main(int argc, char** argv)
{
    DonneesCA12 donnees;
    donnees_ = &donnees;
    return LancerBenchmarks(argc, argv, [&] { return donnees.Ouvrir(); });
}
