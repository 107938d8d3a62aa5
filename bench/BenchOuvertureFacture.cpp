// The opening of a 200-line invoice from its list, as a modification: the header put in edit, the
// stored lines loaded into the working set with their amounts and plain designations, the options
// read, and the entry screen built, filled and shown. The screen is then closed untimed. On a
// database made from the scripts in a HOME of its own, offscreen.
#include "ChargementDocument.h"
#include "FAjoutModFactures_Light.h"
#include "FacturesBench.h"
#include "Globales.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

TFacturesBench* facture = nullptr;

// The invoice's lines: a tenth of them in the smoke run, whose growth check takes ten times that.
const int Lignes = Volume(200, 20);

bool Preparer(TFacturesBench& f)
{
    if (!f.Ouvrir())
        return false;
    TDatabase& db = f.Base();
    db.ExecSQL(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE, DF_DATE, DF_DATE_ECHEANCE, CLI_CODE, CLI_RAISOC, COD_CIV, "
                              "DF_TYPE_REMISE, DF_REMISE, MNT_REMISE, FACTURER_TTC, DF_DEBOURS, DF_REGLEE, DF_ANNULEE, DF_VALIDE, AVOIR_DEVIS, "
                              "ACPT_DV_FORC, DF_ACOMPTE, TRANSFERT_COMPTA) VALUES ('FA-2026-00001', 'FA', 1, '2026-03-10', '2026-04-10', "
                              "'CL00001', 'Client', 'PP', 'A', 0, 0, 'F', 'F', 'F', 'F', 'F', 'T', 'F', 0, 'F')"));
    db.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (:I <= %1) DO BEGIN "
                              "INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, DF_NB_LIG, ID_EXERCICE, ART_CODE, ART_DESIGNATION, TYPE_ART, ART_QTE, "
                              "ART_PU_HT, ART_PU, DF_MNT_LIG_HT, DF_MNT_LIG, DF_TYPE_REMISE, DF_REMISE, DF_TYPE_TVA, MNT_EP, SERV_PERS, MNT_A_ZERO) "
                              "VALUES ('FA-2026-00001', 'FA', :I, :I, 1, 'A' || :I, '<p>Article ' || :I || '</p><p>posé</p>', 'Services', 2, 10, "
                              "12, 20, 24, IIF(MOD(:I, 3) = 0, 'P', 'A'), IIF(MOD(:I, 3) = 0, 10, 0), '03', 0, 'F', 'F'); "
                              "I = :I + 1; END END")
                   .arg(Lignes));
    TSQuery& liste = f.md->TblFactures;
    f.OuvrirDocument(QStringLiteral("FA-2026-00001"));
    return liste.Active() && !liste.IsEmpty();
}

// Cold: a new connection before each opening, its page cache empty, the list read again; warm:
// the list as it stands.
void Ouverture(benchmark::State& state, bool Froide)
{
    TMdFactures& md = *facture->md;
    TSQuery& entete = md.TblFactures;
    int lignes = 0;
    for (auto _ : state) {
        if (Froide) {
            state.PauseTiming();
            TDatabase& db = facture->Base();
            db.Close();
            db.Open();
            facture->OuvrirDocument(QStringLiteral("FA-2026-00001"));
            state.ResumeTiming();
        }
        entete.Edit();
        ChargerLignesDocument(md);
        md.ModeCreation = false;
        md.ModeVisualisation = false;
        TSQuery& options = md.TblFactOpt;
        options.Close();
        options.ParamByName(QStringLiteral("DF_NUM")).SetAsString(QStringLiteral("FA-2026-00001"));
        options.ParamByName(QStringLiteral("DF_TYPE")).SetAsString(QStringLiteral("FA"));
        options.Open();
        auto* ecran = new TFrmAjoutModFactures_Light;
        ecran->show();
        QApplication::processEvents();
        state.PauseTiming();
        lignes = md.CdsLigFactAff.RecordCount();
        delete ecran;
        entete.Cancel();
        state.ResumeTiming();
    }
    state.SetLabel("objectif < 100 ms (document de 200 lignes)");
    if (lignes != Lignes)
        state.SkipWithError("lignes manquantes");
}

BENCHMARK_CAPTURE(Ouverture, froide, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ouverture, chaude, false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TFacturesBench f;
    facture = &f;
    return LancerBenchmarks(argc, argv, [&] { return Preparer(f); });
}
