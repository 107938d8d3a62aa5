// The recomputation of the accounting lines of a year of 10,000 operations not posted yet (2,000
// invoices each with its receipt, 2,000 purchases, 2,000 transfers and 2,000 manual entries), on a
// database made from the scripts in a HOME of its own: every operation to post (the lines deleted
// before each run, as the menu does), and a run that finds everything posted already. Its floor is
// the engine alone: one EXECUTE BLOCK calling the same posting procedures in the same order, on the
// event list the recomputation built.
#include "BaseBench.h"
#include "CalculComptabilite.h"
#include "DeclarationModule.h"
#include "FbClient.h"
#include "MBaseFactDev.h"
#include "MParamComp.h"
#include "UClassesParam.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

const int Nombre = Volume(2000, 50);

int Lignes()
{
    TSQuery q;
    DeclarerLecture(q, QStringLiteral("Lignes"), QStringLiteral("SELECT COUNT(DISTINCT ID) FROM TRANSFERT_COMPTA"));
    q.Open();
    return q.Fields(0).AsInteger();
}

bool Remplir()
{
    fb::Attachment& base = MdBaseFactDev->VaDovuzADO.Attachment();
    for (const char* ligne : {"INSERT INTO PARAM_GENE_APPLI (ID, GESTION_TVA, REGIME_TVA) VALUES (1, 'D', 'F')",
             "INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE) VALUES (1, '2025-01-01', '2025-12-31', 'F')",
             "INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('BANQUE', '5121000000', 'BQ')",
             "INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('CAISSE', '5311000000', 'CA')"})
        base.executeImmediate(QString::fromLatin1(ligne));
    // Spread over the year, a few operations of each kind a day.
    base.executeImmediate(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE D TIMESTAMP; BEGIN WHILE (I <= %1) DO BEGIN "
        "D = DATEADD(MOD(I, 360) DAY TO TIMESTAMP '2025-01-01 00:00'); "
        "INSERT INTO FACTDEV (DF_NUM, DF_TYPE, DF_DATE, CLI_CODE, CLI_RAISOC, DF_VALIDE, DF_ANNULEE, TRANSFERT_COMPTA, ID_EXERCICE, DF_MONTANT, "
        "DF_MONTANT_TVA, DF_MONTANT_TTC, DF_DATE_ECHEANCE) VALUES ('FA-' || :I, 'FA', :D, 'CL00001', 'Dupont', 'T', 'F', 'F', 1, 100, 20, 120, :D); "
        "INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, ID_EXERCICE, ART_QTE, ART_PU_HT, DF_TYPE_TVA, TYPE_ART, CODE_COMPTA) "
        "VALUES ('FA-' || :I, 'FA', 1, 1, 1, 100, '03', 'Services', '7060300000'); "
        "INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, TYPE_DF, RC_CLI_CODE, RC_MONTANT, RC_PAIEMENT, RC_DATE, RBA_NOM, DF_NUM, TRANSFERT_COMPTA) "
        "VALUES (1, :I, 1, 'FA', 'CL00001', 120, 'CHQ', DATEADD(3 DAY TO :D), 'BANQUE', 'FA-' || :I, 'F'); "
        "INSERT INTO ACHAT (ID_EXERCICE, ID, ORDER_ID, AC_REF, AC_NATURE, AC_MONTANT, AC_PAIEMENT, AC_DATE, RBA_NOM, BASCULE_COMPTA) "
        "VALUES (1, :I, 1, 'F-' || :I, 'Fournitures', 120, 'CHQ', :D, 'BANQUE', 'F'); "
        "INSERT INTO ACHAT_DETAIL (ID_EXERCICE, ID, ORDER_ID, COMPTE, MONTANT_HT, DF_TYPE_TVA, MONTANT_TVA, MONTANT_TTC, RECUP_TVA, TAUX_RECUP_TVA) "
        "VALUES (1, :I, 1, '6064000000', 100, '03', 20, 120, 'T', 100); "
        "INSERT INTO VIREMENT (ID_VIREMENT, ID_EXERCICE, DATE_VIR, RBA_NOM_DEB, RBA_NOM_CRED, VIR_MONTANT, TRANSFERT_COMPTA) "
        "VALUES (:I, 1, :D, 'BANQUE', 'CAISSE', 30, 'F'); "
        "INSERT INTO ECRITURE_JOURNAL (ID_EXERCICE, ID, NUM_PIECE, REFERENCE, JOURNAL, DATE_PIECE) VALUES (1, :I, 'E-' || :I, 'Achat comptant', "
        "'OD', :D); "
        "INSERT INTO ECRITURES_DETAIL (ID_EXERCICE, ID, ORDER_ID, COMPTE, DEBIT, CREDIT, TRANSFERT_COMPTA) VALUES (1, :I, 1, '6064000000', 50, 0, "
        "'F'); "
        "INSERT INTO ECRITURES_DETAIL (ID_EXERCICE, ID, ORDER_ID, COMPTE, DEBIT, CREDIT, TRANSFERT_COMPTA) VALUES (1, :I, 2, '5121000000', 0, 50, "
        "'F'); "
        "I = I + 1; END END")
                              .arg(Nombre));
    static const auto entreprise = std::make_unique<TEntreprise>();
    static const auto generaux = std::make_unique<TParamGeneraux>();
    static const auto module = std::make_unique<TMdParamComp>();
    Entreprise = entreprise.get();
    Entreprise->SetAssujettiTVA(true);
    ParamGeneraux = generaux.get();
    MdParamComp = module.get();
    return true;
}

void Recalcul(benchmark::State& state, bool ToutAPoster)
{
    CalculComptabilite();
    for (auto _ : state) {
        if (ToutAPoster) {
            state.PauseTiming();
            ExecuterProcedure(MdBaseFactDev->SpCalculCompta, {});
            state.ResumeTiming();
        }
        CalculComptabilite();
    }
    // Each operation is an entry of its own.
    if (Lignes() != 5 * Nombre)
        state.SkipWithError("opérations non comptabilisées");
    state.counters["operations"] = 5 * Nombre;
    state.SetLabel(ToutAPoster ? "objectif <= 1.3 x le bloc moteur (voir BlocDuMoteur)" : "sans objectif : le chiffre est reporté dans le README");
}

// The event list of the last pass, in posting order, copied to a table the engine block reads.
void CopierEvenements()
{
    fb::Attachment& base = MdBaseFactDev->VaDovuzADO.Attachment();
    base.executeDdl(QStringLiteral("RECREATE TABLE BENCH_EVENEMENTS (SEQ INTEGER, TYPE_ENREG INTEGER, CLI_CODE VARCHAR(7), DF_TYPE VARCHAR(2), "
                                   "DF_NUM VARCHAR(15), ID INTEGER, ORDER_ID INTEGER, REGLEMENT CHAR(1))"));
    const auto transaction = base.startTransaction();
    fb::Statement ajout(base, *transaction,
        QStringLiteral("INSERT INTO BENCH_EVENEMENTS VALUES (:SEQ, :TYPE_ENREG, :CLI_CODE, :DF_TYPE, :DF_NUM, :ID, :ORDER_ID, :REGLEMENT)"));
    TClientDataSet& liste = MdParamComp->CdsParamComp;
    int seq = 0;
    for (liste.First(); !liste.Eof(); liste.Next()) {
        ajout.bind(QStringLiteral("SEQ"), ++seq);
        for (const char* nom : {"TYPE_ENREG", "CLI_CODE", "DF_TYPE", "DF_NUM", "ID", "ORDER_ID"})
            ajout.bind(QLatin1String(nom), liste.FieldByName(QLatin1String(nom)).Value());
        ajout.bind(
            QStringLiteral("REGLEMENT"), liste.FieldByName(QStringLiteral("REGLEMENT")).AsBoolean() ? QStringLiteral("T") : QStringLiteral("F"));
        ajout.execute();
    }
    transaction->commit();
}

// What the run posts, by the engine alone: the same procedures in the same order, in one block.
const char* const BlocMoteur = "EXECUTE BLOCK AS "
                               "DECLARE T INTEGER; DECLARE C VARCHAR(7); DECLARE K VARCHAR(2); DECLARE N VARCHAR(15); "
                               "DECLARE I INTEGER; DECLARE O INTEGER; DECLARE R CHAR(1); DECLARE E CHAR(1) = 'F'; "
                               "BEGIN "
                               "EXECUTE PROCEDURE MAJ_COMPTA; "
                               "EXECUTE PROCEDURE PURGE_ERREUR_TRANSFERT; "
                               "FOR SELECT TYPE_ENREG, CLI_CODE, DF_TYPE, DF_NUM, ID, ORDER_ID, REGLEMENT FROM BENCH_EVENEMENTS ORDER BY SEQ "
                               "INTO :T, :C, :K, :N, :I, :O, :R DO BEGIN "
                               "IF (T IN (1, 4)) THEN EXECUTE PROCEDURE TRANSFERT_COMPTA_VENTE_VAL (1, :C, :N, :K, :I, :O, :R); "
                               "ELSE IF (T IN (2, 3, 5, 6)) THEN EXECUTE PROCEDURE TRANSFERT_COMPTA_VENTE_VAL_ACPT (1, :C, :N, :K, :I, :O, :R); "
                               "ELSE IF (T = 7) THEN EXECUTE PROCEDURE TRANSFERT_COMPTA_ACHAT_SIMPLE (1, :I, :O); "
                               "ELSE IF (T = 9) THEN EXECUTE PROCEDURE TRANSFERT_COMPTA_VIREMENT (1, :I); "
                               "ELSE IF (T = 10 AND E = 'F') THEN BEGIN EXECUTE PROCEDURE TRANSFERT_COMPTA_ECRITURES (1); E = 'T'; END "
                               "END END";

// Seconds of what Action does, the lines deleted first as the menu does.
double Chronometrer(const std::function<void()>& Action)
{
    ExecuterProcedure(MdBaseFactDev->SpCalculCompta, {});
    QElapsedTimer chrono;
    chrono.start();
    Action();
    return chrono.nsecsElapsed() / 1e9;
}

// The engine block timed, each of its runs beside a recomputation, one after the other, so that
// both meet the same load of the machine.
void BlocDuMoteur(benchmark::State& state)
{
    // Run alone, the benchmark first makes the list a run with everything to post makes.
    if (!MdParamComp->CdsParamComp.Active() || MdParamComp->CdsParamComp.RecordCount() != 5 * Nombre)
        Chronometrer(CalculComptabilite);
    CopierEvenements();
    fb::Attachment& base = MdBaseFactDev->VaDovuzADO.Attachment();
    double recalcul = 0, bloc = 0;
    for (auto _ : state) {
        recalcul += Chronometrer(CalculComptabilite);
        const bool poste = Lignes() == 5 * Nombre;
        const double secondes = Chronometrer([&base] { base.executeDdl(QString::fromLatin1(BlocMoteur)); });
        bloc += secondes;
        state.SetIterationTime(secondes);
        if (!poste || Lignes() != 5 * Nombre)
            state.SkipWithError("opérations non comptabilisées");
    }
    state.counters["operations"] = 5 * Nombre;
    const double n = static_cast<double>(state.iterations());
    const double rapport = recalcul / bloc;
    state.counters["rapport"] = rapport;
    state.SetLabel(QStringLiteral("recalcul %1 s / bloc %2 s = %3 (objectif <= 1.30) %4")
                       .arg(recalcul / n, 0, 'f', 2)
                       .arg(bloc / n, 0, 'f', 2)
                       .arg(rapport, 0, 'f', 2)
                       .arg(rapport <= 1.3 ? QStringLiteral("atteint") : QStringLiteral("MANQUÉ"))
                       .toStdString());
}

BENCHMARK_CAPTURE(Recalcul, tout_a_poster, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(3));
BENCHMARK(BlocDuMoteur)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(3))->UseManualTime();
BENCHMARK_CAPTURE(Recalcul, rien_a_poster, false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TBaseBench base;
    return LancerBenchmarks(argc, argv, [&] { return base.Ouvrir() && Remplir(); });
}
