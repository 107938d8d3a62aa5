// The notes list opened on 20,000 notes of as many customers, and the follow-ups list of a
// customer with 2,000 follow-ups, on a database made from the scripts in a HOME of its own.
#include "BaseBench.h"
#include "FNote.h"
#include "FSuiviClient.h"
#include "MClient.h"
#include "MNote.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int nombreNotes = Volume(20000, 200);
const int nombreSuivis = Volume(2000, 20);

bool Remplir(TBaseBench& Base)
{
    if (!Base.Ouvrir())
        return false;
    // One note a customer, every tenth with a reminder; the follow-ups all of the first customer.
    Base.Module().VaDovuzADO.ExecSQL(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE C VARCHAR(7); BEGIN "
                       "INSERT INTO SUIVI (ID, SUIVI) VALUES (1, 'Appel'); "
                       "WHILE (:I <= %1) DO BEGIN "
                       "C = 'CL' || LPAD(:I, 5, '0'); "
                       "INSERT INTO CLIENT (CLI_CODE, COD_CIV, CLI_RAISOC, ACTIF) VALUES (:C, 'SARL', 'Client ' || :I, 'T'); "
                       "INSERT INTO CLI_ADR_SIEGE (CLI_CODE, CLI_CP, CLI_VILLE) VALUES (:C, '44000', 'NANTES'); "
                       "INSERT INTO CLI_NOTES (CLI_CODE, CLI_COMMENTAIRE, CLI_NOTE_RAPPEL, CLI_NOTE_DATE_ECHEANCE, CLI_NOTE_DATE_CREAT) "
                       "VALUES (:C, '<p>Note du client ' || :I || '</p>', IIF(MOD(:I, 10) = 0, 'T', 'F'), "
                       "IIF(MOD(:I, 10) = 0, TIMESTAMP '2026-07-01 00:00:00', NULL), TIMESTAMP '2026-01-15 09:00:00'); "
                       "I = :I + 1; END "
                       "I = 1; "
                       "WHILE (:I <= %2) DO BEGIN "
                       "INSERT INTO CLI_SUIV (CLI_CODE, CLI_TYPE_SUIVI, CLI_RESUME, CLI_COMMENTAIRE, STATUS, CLI_SUIV_DATE_CREAT) "
                       "VALUES ('CL00001', 1, 'Appel ' || :I, '<p>Compte rendu ' || :I || '</p>', MOD(:I, 4), TIMESTAMP '2026-01-15 09:00:00'); "
                       "I = :I + 1; END END")
            .arg(nombreNotes)
            .arg(nombreSuivis));
    return true;
}

// The list from its creation to its grid filled, as the main window's menu opens it.
void OuvertureListeNotes(benchmark::State& state)
{
    int lignes = 0;
    for (auto _ : state) {
        auto* liste = new TFrmNote(nullptr, RequeteToutesNotes);
        liste->show();
        QApplication::processEvents();
        state.PauseTiming();
        lignes = liste->Module->TblSuiviNote.RecordCount();
        delete liste;
        state.ResumeTiming();
    }
    state.SetLabel("objectif < 200 ms");
    if (lignes != nombreNotes)
        state.SkipWithError("nombre de notes listées inattendu");
}

// The follow-ups of the customer read and their list shown, as the customer list opens it.
void OuvertureSuivisClient(benchmark::State& state)
{
    TMdClient module;
    module.TblClient.Open();
    int lignes = 0;
    for (auto _ : state) {
        module.TblSuiviCli.Close();
        module.TblSuiviCli.ParamByName(QStringLiteral("CLI_CODE")).SetAsString(QStringLiteral("CL00001"));
        module.TblSuiviCli.Open();
        auto* liste = new TFrmSuiviClient;
        liste->show();
        QApplication::processEvents();
        state.PauseTiming();
        lignes = module.TblSuiviCli.RecordCount();
        delete liste;
        state.ResumeTiming();
    }
    state.SetLabel("objectif < 200 ms");
    if (lignes != nombreSuivis)
        state.SkipWithError("nombre de suivis listés inattendu");
}

BENCHMARK(OuvertureListeNotes)->Unit(benchmark::kMillisecond);
BENCHMARK(OuvertureSuivisClient)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    TBaseBench base;
    return LancerBenchmarksFenetres(argc, argv, [&] { return Remplir(base); });
}
