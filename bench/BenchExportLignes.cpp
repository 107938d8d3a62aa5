// The export of the lines of the invoices list to a workbook, from its menu, cold and warm beside
// its target: 1,000 invoices of 10 lines each, every document of the list asked for, the log not
// viewed. The list is built offscreen on a database made from the scripts in a HOME of its own.
#include "AppSettings.h"
#include "FFactures.h"
#include "FacturesBench.h"
#include "Globales.h"
#include "Messages.h"
#include "ReponsesBench.h"

#include <QAction>
#include <QApplication>
#include <QDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int documents = Volume(1000, 20);
constexpr int lignesParDocument = 10;

bool Preparer(TFacturesBench& f)
{
    if (!f.Ouvrir())
        return false;
    f.Base().ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE L INTEGER; DECLARE N VARCHAR(15); BEGIN "
                                    "WHILE (:I <= %1) DO BEGIN N = 'FA-' || LPAD(:I, 6, '0'); "
                                    "INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE, DF_DATE, DF_DATE_ECHEANCE, CLI_CODE, CLI_RAISOC, "
                                    "COD_CIV, DF_REF, DF_TYPE_REMISE, DF_REMISE, MNT_REMISE, FACTURER_TTC, DF_DEBOURS, DF_VALIDE, DF_REGLEE, "
                                    "DF_ANNULEE, AVOIR_DEVIS, ACPT_DV_FORC) VALUES (:N, 'FA', 1, DATE '2026-03-10', DATE '2026-04-10', "
                                    "'CL' || LPAD(MOD(:I, 500), 5, '0'), 'Client ' || MOD(:I, 500), 'PP', 'Objet ' || :I, 'A', 0, 0, "
                                    "'F', 'F', 'T', 'F', 'F', 'T', 'F'); "
                                    "L = 1; WHILE (:L <= %2) DO BEGIN "
                                    "INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, DF_NB_LIG, ID_EXERCICE, ART_CODE, ART_DESIGNATION, "
                                    "ART_DESIGNATION_TXT, TYPE_ART, UNITE, ART_QTE, ART_PU, ART_PU_HT, DF_MNT_LIG, DF_MNT_LIG_HT, "
                                    "DF_TYPE_REMISE, DF_REMISE, DF_TYPE_TVA) VALUES (:N, 'FA', :L, :L, 1, 'ART' || LPAD(MOD(:I * :L, 900), 5, '0'), "
                                    "'<p>Pose et fourniture, ligne ' || :L || '</p>', 'Pose et fourniture, ligne ' || :L, "
                                    "IIF(MOD(:L, 3) = 0, 'Biens', 'Services'), 'U', :L, 12.5, 10.42, 12.5 * :L, 10.42 * :L, "
                                    "IIF(MOD(:L, 2) = 0, 'P', 'A'), IIF(MOD(:L, 2) = 0, 5, 0), '03'); "
                                    "L = :L + 1; END I = :I + 1; END END")
                         .arg(documents)
                         .arg(lignesParDocument));
    return true;
}

std::unique_ptr<TFrmFactures> Liste()
{
    TypeDFCourant = QStringLiteral("FA");
    auto liste = std::make_unique<TFrmFactures>();
    liste->Filtrer();
    return liste;
}

// Cold: a new connection and a new list before each export, nothing of the database in the
// engine's cache; warm: the list as it stands.
void Export(benchmark::State& state, bool Froide)
{
    // Every document, the log not viewed.
    TReponsesBench reponses;
    MessageHandler* precedent = CurrentMessageHandler();
    SetMessageHandler(&reponses);
    TDatabase& base = MdBaseFactDev->VaDovuzADO;
    std::unique_ptr<TFrmFactures> liste;
    if (!Froide)
        liste = Liste();
    for (auto _ : state) {
        if (Froide) {
            state.PauseTiming();
            liste.reset();
            base.Close();
            base.Open();
            liste = Liste();
            state.ResumeTiming();
        }
        liste->findChild<QAction*>(QStringLiteral("MenuItem5"))->trigger();
    }
    SetMessageHandler(precedent);
    state.SetLabel("objectif < 2 s (10 000 lignes de 1 000 factures)");
    const QStringList classeurs = QDir(DossierDonnees()).entryList({QStringLiteral("export_lignes-*.xlsx")});
    if (!reponses.erreur.isEmpty())
        state.SkipWithError(reponses.erreur.toStdString().c_str());
    else if (classeurs.isEmpty())
        state.SkipWithError("aucun classeur écrit");
}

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
