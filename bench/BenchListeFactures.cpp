// Opening the documents list, offscreen, cold and warm beside its target: the invoices of a fiscal
// year of 100,000 invoices, with the year before as large and some of its invoices paid this
// year, and the quotes of every year; then a search by number, which reads the whole year. The
// window is built, reads the list and shows it, on a database made from the scripts in a HOME
// of its own.
#include "FFactures.h"
#include "FacturesBench.h"
#include "Globales.h"
#include "MFactures.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int factures = Volume(100000, 500);
const int devis = Volume(100000, 500);

struct Donnees : TFacturesBench {
    bool Ouvrir()
    {
        if (!TFacturesBench::Ouvrir())
            return false;
        // The year before is filled open, then closed: a closed year's receipts are written by nobody.
        Base().ExecSQL(QStringLiteral(
            "INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT) VALUES (0, '2025-01-01', '2025-12-31', 'F', 'F')"));
        // In each year drafts, validated, paid and cancelled invoices of many customers, a receipt
        // for each paid one and a filed document for one in ten; one paid invoice of the year
        // before in fifty is paid this year.
        Base().ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER; DECLARE A INTEGER = 2025; DECLARE N VARCHAR(15); "
                                      "DECLARE D DATE; BEGIN WHILE (:A <= 2026) DO BEGIN I = 1; WHILE (:I <= %1) DO BEGIN "
                                      "N = 'FA-' || :A || '-' || LPAD(:I, 6, '0'); D = DATEADD(MOD(:I, 360) DAY TO CAST(:A || '-01-01' AS DATE)); "
                                      "INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE, DF_DATE, DF_DATE_ECHEANCE, CLI_CODE, CLI_RAISOC, "
                                      "COD_CIV, DF_REF, DF_TYPE_REMISE, DF_REMISE, MNT_REMISE, FACTURER_TTC, DF_DEBOURS, DF_VALIDE, DF_REGLEE, "
                                      "DF_ANNULEE, AVOIR_DEVIS, ACPT_DV_FORC, DF_MONTANT, DF_MONTANT_TVA, DF_MONTANT_TTC) "
                                      "VALUES (:N, 'FA', :A - 2025, :D, DATEADD(30 DAY TO :D), 'CL' || LPAD(MOD(:I, 5000), 5, '0'), "
                                      "'Client ' || MOD(:I, 5000), 'PP', 'Objet ' || :I, 'A', 0, 0, 'F', 'F', IIF(MOD(:I, 4) = 0, 'F', 'T'), "
                                      "IIF(MOD(:I, 4) = 1, 'T', 'F'), IIF(MOD(:I, 50) = 0, 'T', 'F'), 'T', 'F', 100 + MOD(:I, 900), 20, "
                                      "120 + MOD(:I, 900)); "
                                      "IF (:A = 2025 AND MOD(:I, 200) = 1) THEN "
                                      "INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, TYPE_DF, DF_NUM, RC_DATE, RC_MONTANT) "
                                      "VALUES (1, %1 + :I, 1, 'FA', :N, DATE '2026-01-15', 120); "
                                      "ELSE IF (MOD(:I, 4) = 1) THEN "
                                      "INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, TYPE_DF, DF_NUM, RC_DATE, RC_MONTANT) "
                                      "VALUES (:A - 2025, :I, 1, 'FA', :N, :D, 120); "
                                      "IF (MOD(:I, 10) = 0) THEN INSERT INTO DOCUMENTS (CLI_CODE, DF_NUM, DF_TYPE) "
                                      "VALUES ('CL' || LPAD(MOD(:I, 5000), 5, '0'), :N, 3); "
                                      "I = :I + 1; END A = :A + 1; END END")
                           .arg(factures));
        Base().ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (:I <= %1) DO BEGIN "
                                      "INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE, DF_DATE, CLI_CODE, CLI_RAISOC, COD_CIV, DF_REF, "
                                      "DF_VALIDE, DF_REGLEE, DF_ANNULEE, DF_MONTANT, DF_MONTANT_TVA, DF_MONTANT_TTC) "
                                      "VALUES ('DV-' || LPAD(:I, 7, '0'), 'DV', MOD(:I, 2), DATEADD(MOD(:I, 700) DAY TO DATE '2025-01-01'), "
                                      "'CL' || LPAD(MOD(:I, 5000), 5, '0'), 'Client ' || MOD(:I, 5000), 'PP', 'Devis ' || :I, 'T', "
                                      "IIF(MOD(:I, 3) = 0, 'T', 'F'), 'F', 100, 20, 120); "
                                      "I = :I + 1; END END")
                           .arg(devis));
        // A database in use: the amounts of its documents computed, as the list has them computed
        // before it reads (a second run finds nothing to do and collects what the first left), and
        // the old versions of the rows collected by a read of each table written.
        for (int passe = 0; passe < 2; ++passe)
            Base().ExecSQL(QStringLiteral("EXECUTE PROCEDURE MAJ_MONTANT"));
        Base().ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN SELECT COUNT(*) FROM FACTDEV INTO :N; "
                                      "SELECT COUNT(*) FROM RECETTE INTO :N; SELECT COUNT(*) FROM DOCUMENTS INTO :N; END"));
        Base().ExecSQL(QStringLiteral("UPDATE EXERCICES SET EX_CLOTURE = 'T' WHERE ID = 0"));
        return true;
    }
};

// The list of the kind from its creation to its grid shown with its first rows: cold on a
// connection just made, nothing of the database in the engine's cache yet; warm after an opening.
void OuvertureListe(benchmark::State& state, const char* Type, bool Froide)
{
    TypeDFCourant = QString::fromLatin1(Type);
    MesurerOuverture(
        state, Froide,
        [] {
            auto* liste = new TFrmFactures;
            liste->show();
            return liste;
        },
        [](QWidget& Fenetre, QString&) { return static_cast<TFrmFactures&>(Fenetre).Module->TblFactures.FetchedCount(); });
}

// A number typed in the invoices search box: it is found in two invoices, this year's and the
// one of the year before paid this year, so the whole year is read.
void RechercheNumero(benchmark::State& state)
{
    TypeDFCourant = QStringLiteral("FA");
    auto liste = std::make_unique<TFrmFactures>();
    liste->show();
    QApplication::processEvents();
    int lignes = 0;
    for (auto _ : state) {
        liste->EdRechNum->setText(QStringLiteral("-000001"));
        QApplication::processEvents();
        lignes = liste->Module->TblFactures.FetchedCount();
        state.PauseTiming();
        liste->EdRechNum->clear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel("sans objectif : l'exercice entier est lu");
    if (lignes != 2)
        state.SkipWithError(("lignes inattendues : " + std::to_string(lignes)).c_str());
}

BENCHMARK_CAPTURE(OuvertureListe, factures_froide, "FA", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OuvertureListe, factures_chaude, "FA", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OuvertureListe, devis_froide, "DV", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OuvertureListe, devis_chaude, "DV", false)->Unit(benchmark::kMillisecond);
BENCHMARK(RechercheNumero)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    Donnees donnees;
    return LancerBenchmarksFenetres(argc, argv, [&] { return donnees.Ouvrir(); });
}
