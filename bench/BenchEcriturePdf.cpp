// The writing alone of the general ledger's pages as a PDF file, by our writer beside Qt's, in the
// same run: the ledger of a year of 100,000 accounting lines (bench_etats' year) computed and laid
// out once with its page total, untimed; then each iteration writes its pages into memory with
// QPdfWriter and with ours, and prints both times, their ratio and the sizes of the two files.
#include "AnneeLignesBench.h"
#include "BaseBench.h"
#include "ExportEdition.h"
#include "FEGrandLivre.h"
#include "FichierPdf.h"
#include "MGrandLivre.h"
#include "QuickRep.h"
#include "Sorties.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int Lignes = Volume(100000, 1000);
const QDate Debut(2026, 1, 1);
const QDate Fin(2026, 12, 31);

struct Donnees : TAnneeLignesBench {
    bool Ouvrir() { return TAnneeLignesBench::Ouvrir(Lignes); }
};

template <typename TPeripherique> double Ecrire(const TQuickRep& Rapport, qint64& Taille)
{
    QElapsedTimer chrono;
    chrono.start();
    QBuffer memoire;
    memoire.open(QIODevice::WriteOnly);
    {
        TPeripherique pdf(&memoire);
        DessinerPages(Rapport, pdf);
    }
    const double ms = double(chrono.nsecsElapsed()) / 1e6;
    Taille = memoire.data().size();
    return ms;
}

void PagesGrandLivre(benchmark::State& state)
{
    TMdGrandLivre m;
    if (!m.Calculer(Debut, Fin)) {
        state.SkipWithError("aucune ligne");
        return;
    }
    TFrmEGrandLivre edition(m, Debut, Fin, m.TotalDebit, m.TotalCredit);
    PreparerAvecTotal(edition.Rapport);
    double notre = 0, qt = 0;
    qint64 tailleNotre = 0, tailleQt = 0;
    for (auto _ : state) {
        qt += Ecrire<QPdfWriter>(edition.Rapport, tailleQt);
        notre += Ecrire<TFichierPdf>(edition.Rapport, tailleNotre);
    }
    const double n = double(state.iterations());
    state.SetLabel("objectif : nos pages en PDF <= 0,5 x QPdfWriter");
    state.counters["pages"] = edition.Rapport.NombrePages();
    state.counters["notre ms"] = notre / n;
    state.counters["QPdfWriter ms"] = qt / n;
    state.counters["notre / QPdfWriter"] = qt > 0 ? notre / qt : 0;
    state.counters["notre ko"] = double(tailleNotre) / 1024;
    state.counters["QPdfWriter ko"] = double(tailleQt) / 1024;
}

BENCHMARK(PagesGrandLivre)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(3));

} // namespace

int main(int argc, char** argv)
{
    Donnees donnees;
    return LancerBenchmarksFenetres(argc, argv, [&] { return donnees.Ouvrir(); });
}
