// The statements of the books on a year of 100,000 accounting lines, cold and warm beside their
// targets: the general ledger from "Exécuter le rapport" to its PDF written (both preparations,
// the page total printed), the general trial balance to its filled dataset and totals beside a raw
// GROUP BY CODE_COMPTE over the same lines (both timed in this run), and the list of entries
// opened on those lines.
#include "AnneeLignesBench.h"
#include "BaseBench.h"
#include "ExportEdition.h"
#include "FEGrandLivre.h"
#include "FListeEcr.h"
#include "MBalance.h"
#include "MGrandLivre.h"
#include "MListeEcr.h"
#include "QuickRep.h"
#include "UClassesPDF.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const int Lignes = Volume(100000, 1000);
const QDate Debut(2026, 1, 1);
const QDate Fin(2026, 12, 31);

struct Donnees : TAnneeLignesBench {
    bool Ouvrir() { return TAnneeLignesBench::Ouvrir(Lignes); }
};

// The ledger of the year computed, laid out and written as a PDF file.
void GrandLivre(benchmark::State& state, bool Froide)
{
    // A folder of this run's own: another run beside it writes the same file name.
    const QTemporaryDir temporaire;
    const QString dossier = temporaire.path() + QLatin1Char('/');
    int pages = 0;
    double calcul = 0;
    for (auto _ : state) {
        ReconnecterSiFroide(state, Froide);
        QElapsedTimer chrono;
        chrono.start();
        TMdGrandLivre m;
        const bool lignes = m.Calculer(Debut, Fin);
        calcul += double(chrono.elapsed());
        if (!lignes) {
            state.SkipWithError("aucune ligne");
            return;
        }
        TFrmEGrandLivre edition(m, Debut, Fin, m.TotalDebit, m.TotalCredit);
        EnregistrerRapportPDF(RapportAvecTotal(edition.Rapport), dossier, QStringLiteral("bench-grand-livre.pdf"));
        pages = edition.Rapport.NombrePages();
    }
    state.SetLabel("objectif < 5 s");
    state.counters["pages"] = pages;
    // The share of the lines' reading and labels in the whole, the rest being the layout's.
    state.counters["lignes ms"] = benchmark::Counter(calcul, benchmark::Counter::kAvgIterations);
}

// The balance and the raw sums of the same lines, one after the other in each iteration; the
// time counted is the balance's, the ratio beside it.
void Balance(benchmark::State& state, bool Froide)
{
    double brut = 0, balance = 0;
    for (auto _ : state) {
        ReconnecterSiFroide(state, Froide);
        QElapsedTimer chrono;
        chrono.start();
        TSQuery sommes;
        sommes.SetSQL(QStringLiteral("SELECT CODE_COMPTE, SUM(MONTANT_DEBIT), SUM(MONTANT_CREDIT) FROM TRANSFERT_COMPTA "
                                     "WHERE DATE_PIECE >= :DEBUT AND DATE_PIECE < :LENDEMAIN GROUP BY CODE_COMPTE"));
        sommes.ParamByName(QStringLiteral("DEBUT")).SetValue(Debut.startOfDay());
        sommes.ParamByName(QStringLiteral("LENDEMAIN")).SetValue(Fin.addDays(1).startOfDay());
        sommes.Open();
        benchmark::DoNotOptimize(sommes.RecordCount());
        brut += double(chrono.nsecsElapsed());
        ReconnecterSiFroide(state, Froide);
        chrono.restart();
        TMdBalance m(BalanceGenerale);
        m.Calculer(Debut, Fin);
        benchmark::DoNotOptimize(m.TotalDebit);
        balance += double(chrono.nsecsElapsed());
    }
    state.SetLabel("objectif : balance < 1,5 x la somme brute");
    state.counters["balance / brut"] = brut > 0 ? balance / brut : 0;
}

void OuvertureListe(benchmark::State& state, bool Froide)
{
    MesurerOuverture(
        state, Froide,
        [] {
            auto* liste = new TFrmListeEcr;
            liste->setAttribute(Qt::WA_DeleteOnClose, false);
            liste->show();
            return liste;
        },
        [](QWidget& Fenetre, QString&) { return static_cast<TFrmListeEcr&>(Fenetre).Module->QrTransfertCompta.FetchedCount(); },
        QStringLiteral("objectif < 300 ms"));
}

BENCHMARK_CAPTURE(GrandLivre, froid, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(3));
BENCHMARK_CAPTURE(GrandLivre, chaud, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(3));
BENCHMARK_CAPTURE(Balance, froide, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(Balance, chaude, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(OuvertureListe, froide, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OuvertureListe, chaude, false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    Donnees donnees;
    return LancerBenchmarksFenetres(argc, argv, [&] { return donnees.Ouvrir(); });
}
