// The VAT returns window opened on ten years of monthly returns, each with its record and its
// payment, and a year of 100,000 accounting lines whose first month is the period in course: from
// its creation to its list, header and balance shown, cold and warm, beside its target.
#include "BaseBench.h"
#include "FDeclaTVA_1.h"
#include "MDeclaTVA.h"

#include <QLabel>

#include <benchmark/benchmark.h>

namespace {

const int Lignes = Volume(100000, 1000);

struct Donnees {
    TBaseBench base;
    TParametresBench parametres;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        TDatabase& db = base.Module().VaDovuzADO;
        db.ExecSQL(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC, ASSUJETTI_TVA) VALUES ('Atelier', 'T')"));
        db.ExecSQL(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, GESTION_TVA, REGIME_TVA, PERIODE_TVA) VALUES (1, 'D', 'F', 'Mensuelle')"));
        // One fiscal year a calendar year from 2015, the last one current; a declared and paid
        // return a month until the end of 2024.
        db.ExecSQL(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE A INTEGER = 2015; DECLARE N INTEGER = 1; DECLARE D TIMESTAMP; DECLARE F TIMESTAMP; BEGIN "
            "WHILE (A <= 2025) DO BEGIN INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT) VALUES (:A - 2014, "
            "CAST(:A || '-01-01' AS TIMESTAMP), CAST(:A || '-12-31' AS TIMESTAMP), 'F', IIF(:A = 2025, 'T', 'F')); A = A + 1; END "
            "D = CAST('2015-01-01' AS TIMESTAMP); WHILE (D < CAST('2025-01-01' AS TIMESTAMP)) DO BEGIN F = DATEADD(-1 DAY TO DATEADD(1 MONTH TO D)); "
            "INSERT INTO DECLA_TVA (ID, DATE_DEBUT, DATE_FIN, MONTANT_DU, SOLDE, PAIEMENT, ETAT, DATE_DECLARATION) VALUES "
            "(:N, :D, :F, 200, 0, 200, 'Déclarée et payée', DATEADD(15 DAY TO :F)); "
            "INSERT INTO DECLARATION_TVA_CA3 (ID, DATE_DEBUT, DATE_FIN, DATE_DECLARATION, CASE_08, CASE_08T, CASE_08A, CASE_08TA, CASE_16A, "
            "CASE_28A, CASE_32A, SOLDE_DECLARATION, ETAT_DECLARATION) VALUES (:N, :D, :F, DATEADD(15 DAY TO :F), 1000, 200, 1000, 200, 200, "
            "200, 200, 0, 'P'); "
            "INSERT INTO DECLA_TVA_RGLT (ID, DATE_PAIEMENT, TYPE_RGLT, EXERCICE_FISCAL, MONTANT_REGLE, RBA_CODE, TYPE_PAIEMENT) VALUES "
            "(:N, DATEADD(20 DAY TO :F), 'Paiement', 'Mois ' || :N, 200, 'BQ1', 'VIR'); N = N + 1; D = DATEADD(1 MONTH TO D); END END"));
        // A sale a line pair, its collected VAT and its revenue, spread over 2025.
        db.ExecSQL(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J TIMESTAMP; DECLARE M DOUBLE PRECISION; BEGIN WHILE (I <= %1) DO BEGIN "
            "J = DATEADD(MOD(I, 365) DAY TO CAST('2025-01-01' AS TIMESTAMP)); M = 50 + MOD(I, 499); "
            "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, DATE_ECHEANCE, CODE_COMPTE, DF_NUM, NATURE, "
            "MONTANT_DEBIT, MONTANT_CREDIT, BASE_HT, DF_TYPE_TVA, ACHAT_ID, PROVENANCE) VALUES "
            "(11, :I, 1, '70', :J, :J, '4457110000', 'V-' || :I, 'TVA collectée', 0, ROUND(:M * 0.2, 2), :M, '03', 0, 'A'); "
            "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, DATE_ECHEANCE, CODE_COMPTE, DF_NUM, NATURE, "
            "MONTANT_DEBIT, MONTANT_CREDIT, DF_TYPE_TVA, ACHAT_ID, PROVENANCE) VALUES "
            "(11, :I, 2, '70', :J, :J, '7060300000', 'V-' || :I, 'Prestation', 0, :M, '03', 0, 'A'); I = I + 1; END END")
                       .arg(Lignes / 2));
        parametres.Lire();
        return true;
    }
};

void OuvertureDeclarations(benchmark::State& state, bool Froide)
{
    MesurerOuverture(
        state, Froide,
        [] {
            auto* fenetre = new TFrmDeclaTVA_1;
            fenetre->show();
            return fenetre;
        },
        [](QWidget& Fenetre, QString& Detail) {
            auto& declarations = static_cast<TFrmDeclaTVA_1&>(Fenetre);
            Detail = declarations.LblEntete->text() + QStringLiteral(" ") + declarations.LblTVADue->text();
            return declarations.Module().TblListeDeclaTVA.FetchedCount();
        });
}

BENCHMARK_CAPTURE(OuvertureDeclarations, declarations_froide, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OuvertureDeclarations, declarations_chaude, false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    Donnees donnees;
    return LancerBenchmarksFenetres(argc, argv, [&] { return donnees.Ouvrir(); });
}
