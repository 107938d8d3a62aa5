// The company's opening at start-up on a company of 10,000 customers, 100,000 documents and 1,000
// payment schedules with nothing due, each step as the program runs it (the window registry filled
// as at start); and the overdue-documents alert over 100,000 invoices of which 1,000 are due. Each
// beside its target, on a database made from the scripts in a HOME of its own.
#include "BaseBench.h"
#include "Globales.h"
#include "Horloge.h"
#include "RecalculTaux.h"
#include "RegistreRempli.h"
#include "UOuvertureDossier.h"

#include <benchmark/benchmark.h>

namespace {

// The documents share out these customers by MOD(I, clients) + 1, which runs from 1 to clients and
// so always meets a code inserted below.
const int clients = Volume(10000, 100);
const int documents = Volume(100000, 1000);
const int echeanciers = Volume(1000, 10);
// For the alert, about 1,000 invoices are made unpaid among those due before the opening's day.
const int partEchues = 76;

// What both benchmarks share; registre, declared first, is built before the database and destroyed
// after it.
struct Donnees {
    TRegistreRempli registre;
    TBaseBench base;
    TParametresBench parametres;

    // The order counts: the clock is fixed and the rows are written before the parameters are
    // read, and the benchmarks start from that state.
    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        // The rows below have fixed dates, so the program's day is fixed too: what is due on 15
        // June 2024 does not change with the day of the run.
        HorlogeProgramme = [] { return QDateTime(QDate(2024, 6, 15), QTime(9, 0)); };
        TDatabase& b = base.Module().VaDovuzADO;
        // The only fiscal year inserted here, and the default one; Ouverture checks that its ID,
        // 1, is the one retained.
        b.ExecSQL(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT) "
                                 "VALUES (1, '2024-01-01', '2024-12-31', 'F', 'T')"));
        b.ExecSQL(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC, ACTIVITE, ENT_CAISSE, ENT_DOM, SSI, ANNEE_SSI, DT_DEBUT_ACT, ACCRE, "
                                 "PREV_LIB, ASSUJETTI_TVA) VALUES ('Atelier', 3, 'F', 'F', 'T', 2020, '2020-06-01', 'F', 'F', 'F')"));
        b.ExecSQL(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, APP_ALERTE_FACT, SVG_LIMIT, SVG_LIMIT_JOURS) VALUES (1, 'T', 'T', 30)"));
        b.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE C VARCHAR(7); BEGIN "
                                 "WHILE (:I <= %1) DO BEGIN C = 'C' || LPAD(:I, 6, '0'); "
                                 "INSERT INTO CLIENT (CLI_CODE, COD_CIV, CLI_RAISOC, ACTIF) VALUES (:C, 'PP', 'Client ' || :I, 'T'); "
                                 "I = :I + 1; END END")
                      .arg(clients));
        // Paid invoices, due thirty days after their date, and quotes already invoiced.
        b.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE N VARCHAR(15); DECLARE T VARCHAR(2); DECLARE D TIMESTAMP; "
                                 "BEGIN WHILE (:I <= %1) DO BEGIN "
                                 "T = IIF(MOD(:I, 10) = 3, 'DV', 'FA'); N = :T || '-' || LPAD(:I, 8, '0'); "
                                 "D = DATEADD(MOD(:I, 160) DAY TO TIMESTAMP '2024-01-01 00:00:00'); "
                                 "INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE, DF_DATE, DF_DATE_ECHEANCE, CLI_CODE, CLI_RAISOC, DF_VALIDE, "
                                 "DF_REGLEE, DF_ANNULEE, DF_DEV_FACT, FACTURER_TTC, DF_DEBOURS) VALUES (:N, :T, 1, :D, DATEADD(30 DAY TO :D), "
                                 "'C' || LPAD(MOD(:I, %2) + 1, 6, '0'), 'Client', 'T', 'T', 'F', IIF(:T = 'DV', 'T', 'F'), 'F', 'F'); "
                                 "INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, DF_NB_LIG, ID_EXERCICE, ART_CODE, TYPE_ART, ART_QTE, ART_PU_HT, "
                                 "ART_PU, DF_MNT_LIG_HT, DF_MNT_LIG, DF_TYPE_REMISE, DF_REMISE, DF_TYPE_TVA) "
                                 "VALUES (:N, :T, 1, 1, 1, 'ART1', 'Services', 1, 100, 100, 100, 100, 'A', 0, '00'); "
                                 "I = :I + 1; END END")
                      .arg(documents)
                      .arg(clients));
        // DATE_DERN_ECHEANCE is 10 June, five days before the program's day, and DATE_FIN is in
        // 2030: the schedules are still running, but their next monthly date is yet to come.
        b.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (:I <= %1) DO BEGIN "
                                 "INSERT INTO ECHEANCIER (ID, PERIODE, DATE_DEBUT, DATE_FIN, AC_TYPE_DEP, AC_NATURE, AC_MONTANT, AC_MONTANT_HT, "
                                 "DATE_DERN_ECHEANCE, DF_TYPE_TVA) VALUES (:I, 'M', '2024-01-10', '2030-12-10', 'DEPENSE', 'Loyer', 500, 500, "
                                 "'2024-06-10', '00'); I = :I + 1; END END")
                      .arg(echeanciers));
        // Read only now, once the company and the settings are in the tables.
        parametres.Lire();
        // Set before any opening is run, so that the openings timed go through this function.
        RafraichirTauxCotisations = OuvertureTauxCotisations;
        return true;
    }
};

// The way from the benchmark functions, which get only their state and captured arguments, to the
// data held in main.
Donnees* donnees = nullptr;

// Makes a fixed part of the overdue invoices unpaid, or paid again. The condition does not look at
// DF_REGLEE, so both calls touch the same rows, and calling one twice changes nothing more.
void marquerEchues(bool Echues)
{
    // The number is read from the fourth character on: FA-00000077 gives 77, and 77 modulo 76 is
    // 1. Dated 77 days after 1 January, so 18 March, it is due on 17 April, before 15 June, and is
    // chosen. Number 153 also leaves 1, but it is a quote (153 modulo 10 is 3) and the type rules
    // it out.
    donnees->base.Module().VaDovuzADO.ExecSQL(QStringLiteral("UPDATE FACTDEV SET DF_REGLEE = :R WHERE DF_TYPE = 'FA' AND MOD(CAST(SUBSTRING(DF_NUM "
                                                             "FROM 4) AS INTEGER), %1) = 1 AND DF_DATE_ECHEANCE < '2024-06-15'")
                                                  .arg(partEchues),
        {{QStringLiteral("R"), Echues ? QStringLiteral("F") : QStringLiteral("T")}});
}

void Ouverture(benchmark::State& state, bool Froide)
{
    // Nothing may be due here, whatever ran before; done ahead of the loop, it is not timed.
    marquerEchues(false);
    for (auto _ : state) {
        ReconnecterSiFroide(state, Froide);
        OuvertureDossierEntreprise();
        // An opening that did not settle on the year inserted by Ouvrir has not done the work to
        // be measured, so its time is refused.
        if (IdExerciceCourant != 1)
            state.SkipWithError("exercice non retenu");
    }
    state.SetLabel("rien à échéance, objectif < 500 ms");
}

void AlerteFactures(benchmark::State& state, bool Froide)
{
    // Outside the loop, so the update is not part of the alert's time.
    marquerEchues(true);
    int lignes = 0;
    for (auto _ : state) {
        ReconnecterSiFroide(state, Froide);
        MdBaseFactDev->AlerteFactures();
        // Overwritten at each iteration: the label and the check speak of the last alert.
        lignes = MdBaseFactDev->CdsFactures.RecordCount();
    }
    // Put back before the result is judged, so that the data are as Ouvrir left them even when the
    // check fails.
    marquerEchues(false);
    // Zero cannot be right: invoice 1, dated 2 January and due on 1 February, is among those made
    // unpaid, even with a small volume.
    if (lignes == 0)
        state.SkipWithError("aucune facture échue");
    // The count is put in the label because it follows the volume of documents.
    state.SetLabel(QStringLiteral("%1 factures échues, objectif < 200 ms").arg(lignes).toStdString());
}

// The number of iterations is given rather than left to the library, which would otherwise repeat
// each benchmark with growing counts until it had run long enough.
BENCHMARK_CAPTURE(Ouverture, froide, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(Ouverture, chaude, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(AlerteFactures, froide, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));
BENCHMARK_CAPTURE(AlerteFactures, chaude, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(5));

} // namespace

int main(int argc, char** argv)
{
    // Lives in main, so it outlasts the benchmarks that use it through the pointer; the pointer is
    // set before they are launched.
    Donnees d;
    donnees = &d;
    return LancerBenchmarksFenetres(argc, argv, [&] { return d.Ouvrir(); });
}
