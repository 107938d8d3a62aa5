// The recomputation of the accounting lines of a year of 10,000 operations not posted yet (2,000
// invoices each with its receipt, 2,000 purchases, 2,000 transfers and 2,000 manual entries), on a
// database made from the scripts in a HOME of its own: every operation to post (the lines deleted
// before each run, as the menu does), and a run that finds everything posted already.
#include "BaseBench.h"
#include "CalculComptabilite.h"
#include "DeclarationModule.h"
#include "FbClient.h"
#include "MBaseFactDev.h"
#include "MParamComp.h"
#include "UClassesParam.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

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
    state.SetLabel("sans objectif : le chiffre est reporté dans le README");
}

BENCHMARK_CAPTURE(Recalcul, tout_a_poster, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(3));
BENCHMARK_CAPTURE(Recalcul, rien_a_poster, false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TBaseBench base;
    return LancerBenchmarks(argc, argv, [&] { return base.Ouvrir() && Remplir(); });
}
