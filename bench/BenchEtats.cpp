// The statements of the books on a year of 100,000 accounting lines, cold and warm beside their
// targets: the general ledger from "Exécuter le rapport" to its PDF written (both preparations,
// the page total printed), the general trial balance to its filled dataset and totals beside a raw
// GROUP BY CODE_COMPTE over the same lines (both timed in this run), and the list of entries
// opened on those lines.
#include "BaseBench.h"
#include "ExportEdition.h"
#include "FEGrandLivre.h"
#include "FListeEcr.h"
#include "MBalance.h"
#include "MGrandLivre.h"
#include "MListeEcr.h"
#include "QuickRep.h"
#include "UClassesPDF.h"

#include <QDir>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

const int Lignes = Volume(100000, 1000);
const QDate Debut(2026, 1, 1);
const QDate Fin(2026, 12, 31);

struct Donnees {
    TBaseBench base;
    TParametresBench parametres;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        TDatabase& db = base.Module().VaDovuzADO;
        EcrireExerciceCourant(db, Debut, Fin);
        db.ExecSQL(
            QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 500) DO BEGIN "
                           "INSERT INTO CLIENT (CLI_CODE, CLI_RAISOC) VALUES ('CL' || LPAD(:I, 5, '0'), 'Client ' || :I); I = I + 1; END END"));
        // Sales of four lines: the customer, two sales accounts and the collected VAT.
        db.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J TIMESTAMP; DECLARE M DOUBLE PRECISION; BEGIN "
                                  "WHILE (I <= %1) DO BEGIN "
                                  "J = DATEADD(MOD(I, 365) DAY TO CAST('2026-01-01' AS TIMESTAMP)); M = 100 + MOD(I, 997) + MOD(I, 7) * 0.25; "
                                  "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, DATE_ECHEANCE, CODE_COMPTE, DF_NUM, "
                                  "NATURE, MONTANT_DEBIT, MONTANT_CREDIT, CLI_CODE, PROVENANCE) VALUES "
                                  "(1, :I, 1, '70', :J, DATEADD(30 DAY TO :J), '4110000000', 'FA-' || LPAD(:I, 7, '0'), "
                                  "'Facture client n° ' || :I, :M * 1.2, 0, 'CL' || LPAD(MOD(:I, 500), 5, '0'), 'A'); "
                                  "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, DATE_ECHEANCE, CODE_COMPTE, DF_NUM, "
                                  "NATURE, MONTANT_DEBIT, MONTANT_CREDIT, CLI_CODE, PROVENANCE) VALUES "
                                  "(1, :I, 2, '70', :J, :J, '7060000000', 'FA-' || LPAD(:I, 7, '0'), 'Prestation réalisée', 0, :M * 0.6, "
                                  "'CL' || LPAD(MOD(:I, 500), 5, '0'), 'A'); "
                                  "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, DATE_ECHEANCE, CODE_COMPTE, DF_NUM, "
                                  "NATURE, MONTANT_DEBIT, MONTANT_CREDIT, PROVENANCE) VALUES "
                                  "(1, :I, 3, '70', :J, :J, '7060100000', 'FA-' || LPAD(:I, 7, '0'), 'Déplacement', 0, :M * 0.4, 'A'); "
                                  "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, DATE_ECHEANCE, CODE_COMPTE, DF_NUM, "
                                  "NATURE, MONTANT_DEBIT, MONTANT_CREDIT, PROVENANCE) VALUES "
                                  "(1, :I, 4, '70', :J, :J, '4457110000', 'FA-' || LPAD(:I, 7, '0'), 'TVA collectée 20 %', 0, :M * 0.2, 'A'); "
                                  "I = I + 1; END END")
                       .arg(Lignes / 4));
        // The old versions of the rows collected before anything is timed.
        db.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN SELECT COUNT(*) FROM TRANSFERT_COMPTA INTO :N; END"));
        parametres.Lire();
        return true;
    }
};

// The ledger of the year computed, laid out and written as a PDF file.
void GrandLivre(benchmark::State& state, bool Froide)
{
    const QString dossier = QDir::tempPath() + QLatin1Char('/');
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
    state.SetLabel("objectif < 5 s (machine ~3x plus lente qu'un poste courant, et chargée)");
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
    state.SetLabel("objectif : balance < 1,5 x la somme brute (machine ~3x plus lente, chargée)");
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
        QStringLiteral("objectif < 300 ms (machine ~3x plus lente, chargée)"));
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
