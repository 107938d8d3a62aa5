// The invoices between two dates, offscreen, cold and warm beside their targets: 10,000 invoices of
// the fiscal year in every state, listed once their stored amounts are current, then exported to
// a workbook with its log, the log not viewed. The last workbook and log stay in the HOME.
#include "AppSettings.h"
#include "FDatesFactures.h"
#include "FacturesBench.h"
#include "Globales.h"
#include "Messages.h"
#include "ReponsesBench.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int factures = Volume(10000, 200);

bool Preparer(TFacturesBench& f)
{
    if (!f.Ouvrir())
        return false;
    f.Base().ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE N VARCHAR(15); BEGIN "
                                    "WHILE (:I <= %1) DO BEGIN N = 'FA-' || LPAD(:I, 6, '0'); "
                                    "INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE, DF_DATE, DF_DATE_ECHEANCE, CLI_CODE, CLI_RAISOC, "
                                    "COD_CIV, DF_REF, DF_TYPE_REMISE, DF_REMISE, MNT_REMISE, FACTURER_TTC, DF_DEBOURS, DF_VALIDE, DF_REGLEE, "
                                    "DF_DATE_REGLEE, DF_ANNULEE, AVOIR_DEVIS, ACPT_DV_FORC) VALUES (:N, 'FA', 1, "
                                    "DATEADD(MOD(:I, 365) DAY TO DATE '2026-01-01'), DATE '2026-12-31', 'CL' || LPAD(MOD(:I, 500), 5, '0'), "
                                    "'Client ' || MOD(:I, 500), 'PP', 'Objet ' || :I, 'A', 0, 0, 'F', 'F', IIF(MOD(:I, 3) = 0, 'F', 'T'), "
                                    "IIF(MOD(:I, 3) = 1, 'T', 'F'), IIF(MOD(:I, 3) = 1, DATE '2026-12-31', NULL), IIF(MOD(:I, 50) = 0, 'T', 'F'), "
                                    "'T', 'F'); "
                                    "INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, DF_NB_LIG, ID_EXERCICE, ART_DESIGNATION, TYPE_ART, ART_QTE, "
                                    "ART_PU, ART_PU_HT, DF_MNT_LIG, DF_MNT_LIG_HT, DF_TYPE_REMISE, DF_REMISE, DF_TYPE_TVA) "
                                    "VALUES (:N, 'FA', 1, 1, 1, 'Prestation', 'Services', 2, 12.5, 10.42, 25, 20.84, 'A', 0, '03'); "
                                    "I = :I + 1; END END")
                         .arg(factures));
    // The amounts brought up to date once, as the first opening of the day does.
    f.Base().ExecSQL(QStringLiteral("EXECUTE PROCEDURE MAJ_MONTANT"));
    return true;
}

std::unique_ptr<TFrmDatesFactures> Ecran()
{
    auto ecran = std::make_unique<TFrmDatesFactures>();
    ecran->setAttribute(Qt::WA_DeleteOnClose, false);
    ecran->show();
    QApplication::processEvents();
    return ecran;
}

// Cold: a connection just made, nothing of the database in the engine's cache.
void Reconnecter()
{
    TDatabase& base = MdBaseFactDev->VaDovuzADO;
    base.Close();
    base.Open();
}

// From the screen's creation to its grid shown with the first of the year's invoices.
void Liste(benchmark::State& state, bool Froide)
{
    int lignes = 0;
    Ecran().reset();
    for (auto _ : state) {
        if (Froide) {
            state.PauseTiming();
            Reconnecter();
            state.ResumeTiming();
        }
        auto ecran = Ecran();
        lignes = ecran->Module->TblFactures.FetchedCount();
        state.PauseTiming();
        ecran.reset();
        state.ResumeTiming();
    }
    state.SetLabel("objectif < 300 ms");
    state.counters["lignes lues"] = lignes;
    if (lignes == 0)
        state.SkipWithError("liste vide");
}

// The export button on the year's list.
void Export(benchmark::State& state, bool Froide)
{
    // The log not viewed.
    TReponsesBench reponses;
    MessageHandler* precedent = CurrentMessageHandler();
    SetMessageHandler(&reponses);
    std::unique_ptr<TFrmDatesFactures> ecran;
    for (auto _ : state) {
        state.PauseTiming();
        if (Froide || !ecran) {
            ecran.reset();
            if (Froide)
                Reconnecter();
            ecran = Ecran();
        }
        state.ResumeTiming();
        ecran->BtnExport->click();
    }
    SetMessageHandler(precedent);
    state.SetLabel("objectif < 5 s");
    if (!reponses.erreur.isEmpty())
        state.SkipWithError(reponses.erreur.toStdString().c_str());
    else if (QDir(DossierDonnees()).entryList({QStringLiteral("export_factures-*.xlsx")}).isEmpty())
        state.SkipWithError("aucun classeur écrit");
}

BENCHMARK_CAPTURE(Liste, froide, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Liste, chaude, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, froide, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, chaude, false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TFacturesBench f;
    return LancerBenchmarks(argc, argv, [&] { return Preparer(f); });
}
