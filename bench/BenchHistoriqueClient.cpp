// The history of a customer with 5,000 documents among the 100,000 of the year: computed and shown
// in its window, and its sales by article computed and shown, cold on a connection just made and
// warm, each beside its target.
#include "BaseBench.h"
#include "FArticleClient.h"
#include "FHistoriqueClient.h"
#include "MClient.h"
#include "MHistoriqueClient.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Fills a year with documents, then times two windows of one customer from computation to display:
// the history and the sales by article. main owns the Base and puts its address in donnees,
// through which the captureless lambdas given to MesurerOuverture reach it. Ouvrir has to succeed
// first, since it inserts the rows, creates the modules and makes C0001 current. Each benchmark
// supplies one lambda that computes and opens, and one that returns a row count.
const int nombreDocuments = Volume(100000, 2000);
// One document in twenty is the customer's, ten in a row of every two hundred, so of every kind.
const int partClient = 20;
// The period takes in every document: the fill places them MOD(I, 360) days after the first of
// January, so 359 days at most.
const QDate Debut(2024, 1, 1), Fin(2024, 12, 31);

// Members are destroyed in reverse order: histo goes before the clients it was built on, and both
// before the database in base.
struct Base {
    TBaseBench base;
    TParametresBench parametres;
    std::unique_ptr<TMdClient> clients;
    std::unique_ptr<TMdHistoriqueClient> histo;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        TDatabase& b = base.Module().VaDovuzADO;
        b.ExecSQL(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT) "
                                 "VALUES (1, '2024-01-01', '2024-12-31', 'F', 'T')"));
        b.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE C VARCHAR(7); BEGIN "
                                 "WHILE (:I <= 200) DO BEGIN C = 'C' || LPAD(:I, 4, '0'); "
                                 "INSERT INTO CLIENT (CLI_CODE, COD_CIV, CLI_RAISOC, ACTIF) VALUES (:C, 'PP', 'Client ' || :I, 'T'); "
                                 "INSERT INTO CLI_ADR_SIEGE (CLI_CODE, CLI_CP, CLI_VILLE) VALUES (:C, '44000', 'NANTES'); "
                                 "I = :I + 1; END END"));
        // Invoices mostly, a quote and a credit note in ten; paid one in two, each paid invoice with its
        // receipt; two lines each.
        b.ExecSQL(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE N VARCHAR(15); DECLARE T VARCHAR(2); DECLARE C VARCHAR(7); "
            "DECLARE D TIMESTAMP; BEGIN "
            "WHILE (:I <= %1) DO BEGIN "
            "T = IIF(MOD(:I, 10) = 3, 'DV', IIF(MOD(:I, 10) = 7, 'AV', 'FA')); N = :T || '-' || LPAD(:I, 8, '0'); "
            "C = IIF(MOD(:I, %2 * 10) < 10, 'C0001', 'C' || LPAD(2 + MOD(:I, 199), 4, '0')); "
            "D = DATEADD(MOD(:I, 360) DAY TO TIMESTAMP '2024-01-01 00:00:00'); "
            "INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE, DF_DATE, CLI_CODE, DF_TYPE_REMISE, DF_REMISE, DF_VALIDE, DF_REGLEE, "
            "DF_DATE_REGLEE, DF_ANNULEE, FACTURER_TTC, DF_DEBOURS) VALUES (:N, :T, 1, :D, :C, 'A', 0, 'T', IIF(MOD(:I, 2) = 0, 'T', 'F'), "
            "IIF(MOD(:I, 2) = 0, :D, NULL), 'F', 'F', 'F'); "
            "INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, DF_NB_LIG, ID_EXERCICE, ART_CODE, TYPE_ART, ART_QTE, ART_PU_HT, ART_PU, "
            "DF_MNT_LIG_HT, DF_MNT_LIG, DF_TYPE_REMISE, DF_REMISE, DF_TYPE_TVA) "
            "VALUES (:N, :T, 1, 1, 1, 'ART' || MOD(:I, 50), 'Biens', 2, 10, 12, 20, 24, 'A', 0, '03'); "
            "INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, DF_NB_LIG, ID_EXERCICE, ART_CODE, TYPE_ART, ART_QTE, ART_PU_HT, ART_PU, "
            "DF_MNT_LIG_HT, DF_MNT_LIG, DF_TYPE_REMISE, DF_REMISE, DF_TYPE_TVA) "
            "VALUES (:N, :T, 2, 2, 1, 'SRV' || MOD(:I, 30), 'Services', 1, 50, 60, 50, 60, 'P', 10, '03'); "
            "IF (MOD(:I, 2) = 0 AND :T = 'FA') THEN "
            "INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, TYPE_DF, RC_CLI_CODE, RC_MONTANT, RC_MONTANT_HT, RC_MONTANT_TVA, RC_DATE, "
            "RC_TYP_REC, DF_NUM) VALUES (1, :I, 1, 'FA', :C, 78, 65, 13, :D, 'RECETTE', :N); "
            "I = :I + 1; END END")
                      .arg(nombreDocuments)
                      .arg(partClient));
        // The stored totals as the saves leave them.
        b.ExecSQL(QStringLiteral("EXECUTE PROCEDURE MAJ_MONTANT"));
        parametres.Lire();
        clients = std::make_unique<TMdClient>();
        histo = std::make_unique<TMdHistoriqueClient>(*clients);
        // The customer whose history is timed, current as in the customer list.
        clients->TblClient.Open();
        return clients->TblClient.Locate(QStringLiteral("CLI_CODE"), QStringLiteral("C0001"));
    }
};

Base* donnees = nullptr;

void HistoriqueClientBench(benchmark::State& state, bool froide)
{
    MesurerOuverture(
        state, froide,
        [] {
            double solde = 0;
            // Computed before the form is built, which is given the same histo, solde, customer
            // and period.
            donnees->histo->CalculerTableauBordClient(QStringLiteral("C0001"), QStringLiteral("Client 1"), Debut, Fin, false, solde);
            auto* f
                = new TFrmHistoriqueClient(*donnees->histo, nullptr, QStringLiteral("C0001"), QStringLiteral("Client 1"), Debut, Fin, false, solde);
            f->show();
            return f;
        },
        [](QWidget&, QString&) {
            // Any count but the exact one becomes 0. The large size expects 100000 / 20 = 5000
            // rows and the small one 2000 / 20 = 100; both are multiples of 200, the length of the
            // customer cycle, which keeps the share exact.
            const int lignes = donnees->clients->CdsFactClient.RecordCount();
            return lignes == nombreDocuments / partClient ? lignes : 0;
        });
}

// CalculerArticlesClient takes no customer or period, so it works from what the modules already
// hold. C0001's documents carry 40 article codes, ART0 to ART9 and SRV0 to SRV29, but the row
// count is returned without comparison.
void ArticlesClientBench(benchmark::State& state, bool froide)
{
    MesurerOuverture(
        state, froide,
        [] {
            donnees->histo->CalculerArticlesClient();
            auto* f = new TFrmArticleClient(*donnees->histo);
            f->show();
            return f;
        },
        [](QWidget&, QString&) { return donnees->histo->CdsArticleClient.RecordCount(); });
}

BENCHMARK_CAPTURE(HistoriqueClientBench, froid, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(HistoriqueClientBench, chaud, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(ArticlesClientBench, froid, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(ArticlesClientBench, chaud, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));

} // namespace

int main(int argc, char** argv)
{
    Base base;
    // Must be set before the launcher runs the benchmarks, which dereference it unchecked.
    donnees = &base;
    return LancerBenchmarksFenetres(argc, argv, [&] { return base.Ouvrir(); });
}
