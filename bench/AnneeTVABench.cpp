/*
 * Seeds a year of sales, purchases and receipts for VAT benchmarks, and times a calculation on a
 * declaration. SemerAnneeTVA writes the rows through server-side blocks; MesurerDeclaration then
 * reopens the declaration for each iteration and keeps that preparation out of the measured time.
 * The seeding creates no declaration, so the one with ID 1 has to be there before measuring.
 */
#include "AnneeTVABench.h"

#include "Database.h"
#include "MBaseFactDev.h"
#include "OutilsDonnees.h"

#include <QString>

// Lignes / 4 documents are written, numbered from 1: 40 gives ten, of which number 10 is a
// purchase and the other nine are sales with one receipt each. Sale 4 has M = 100 + 4 + 4 * 0.25 =
// 105 at 20 %: debit 126, credits 52.50, 52.50 and 21. It is dated 5 January and received on 4
// February. Purchase 10 has M = 110.75: debits 110.75 and 22.15, then two bank credits of 66.45.
void SemerAnneeTVA(TDatabase& db, int Lignes)
{
    // The rows below carry ID_EXERCICE 1 and so belong to this open, default year. Receipts are
    // capped at 31 December to stay inside it: sale 364, dated that day, is received the same day
    // instead of thirty days later. The second half of a sale is the rounded total less the
    // rounded first half, so that the two always add up to the total.
    db.ExecSQL(
        QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT) VALUES (1, '2025-01-01', '2025-12-31', 'F', 'T')"));
    // Four lines a sale, at the four usual rates in turn, received a month later; and every
    // tenth one a purchase with its deductible VAT.
    db.ExecSQL(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J TIMESTAMP; DECLARE M DOUBLE PRECISION; DECLARE C VARCHAR(2); "
        "DECLARE T DOUBLE PRECISION; DECLARE V VARCHAR(10); DECLARE F VARCHAR(15); BEGIN WHILE (I <= %1) DO BEGIN "
        "J = DATEADD(MOD(I, 365) DAY TO CAST('2025-01-01' AS TIMESTAMP)); M = 100 + MOD(I, 997) + MOD(I, 7) * 0.25; "
        "C = DECODE(MOD(I, 4), 0, '03', 1, '01', 2, '02', '00'); T = DECODE(MOD(I, 4), 0, 0.2, 1, 0.055, 2, 0.1, 0); "
        "V = DECODE(MOD(I, 4), 0, '4457110000', 1, '4457130000', 2, '4457120000', '4110000000'); F = 'FA-' || LPAD(I, 7, '0'); "
        "IF (MOD(I, 10) = 0) THEN BEGIN "
        "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, DATE_ECHEANCE, CODE_COMPTE, DF_NUM, NATURE, "
        "MONTANT_DEBIT, MONTANT_CREDIT, BASE_HT, DF_TYPE_TVA, ACHAT_ID, PROVENANCE) VALUES "
        "(1, :I, 1, '60', :J, :J, '6064000000', 'AC-' || :I, 'Fournitures', ROUND(:M, 2), 0, 0, '03', :I, 'A'); "
        "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, DATE_ECHEANCE, CODE_COMPTE, DF_NUM, NATURE, "
        "MONTANT_DEBIT, MONTANT_CREDIT, BASE_HT, DF_TYPE_TVA, ACHAT_ID, PROVENANCE) VALUES "
        "(1, :I, 2, '60', :J, :J, '4456610000', 'AC-' || :I, 'TVA déductible', ROUND(:M * 0.2, 2), 0, :M, '03', :I, 'A'); "
        "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, DATE_ECHEANCE, CODE_COMPTE, DF_NUM, NATURE, "
        "MONTANT_DEBIT, MONTANT_CREDIT, ACHAT_ID, PROVENANCE) VALUES "
        "(1, :I, 3, '60', :J, :J, '5121000000', 'AC-' || :I, 'Banque', 0, ROUND(:M * 0.6, 2), :I, 'A'); "
        "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, DATE_ECHEANCE, CODE_COMPTE, DF_NUM, NATURE, "
        "MONTANT_DEBIT, MONTANT_CREDIT, ACHAT_ID, PROVENANCE) VALUES "
        "(1, :I, 4, '60', :J, :J, '5121000000', 'AC-' || :I, 'Banque', 0, ROUND(:M * 0.6, 2), :I, 'A'); "
        "END ELSE BEGIN "
        "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, DATE_ECHEANCE, CODE_COMPTE, DF_NUM, NATURE, "
        "MONTANT_DEBIT, MONTANT_CREDIT, DF_TYPE_TVA, ACHAT_ID, PROVENANCE) VALUES "
        "(1, :I, 1, '70', :J, DATEADD(30 DAY TO :J), '4110000000', :F, 'Client', ROUND(:M * (1 + :T), 2), 0, NULL, 0, 'A'); "
        "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, DATE_ECHEANCE, CODE_COMPTE, DF_NUM, NATURE, "
        "MONTANT_DEBIT, MONTANT_CREDIT, DF_TYPE_TVA, ACHAT_ID, PROVENANCE) VALUES "
        "(1, :I, 2, '70', :J, DATEADD(30 DAY TO :J), '7060300000', :F, 'Prestation', 0, ROUND(:M * 0.5, 2), :C, 0, 'A'); "
        "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, DATE_ECHEANCE, CODE_COMPTE, DF_NUM, NATURE, "
        "MONTANT_DEBIT, MONTANT_CREDIT, DF_TYPE_TVA, ACHAT_ID, PROVENANCE) VALUES "
        "(1, :I, 3, '70', :J, DATEADD(30 DAY TO :J), '7060300000', :F, 'Prestation', 0, ROUND(:M, 2) - ROUND(:M * 0.5, 2), :C, 0, 'A'); "
        "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, DATE_ECHEANCE, CODE_COMPTE, DF_NUM, NATURE, "
        "MONTANT_DEBIT, MONTANT_CREDIT, BASE_HT, DF_TYPE_TVA, ACHAT_ID, PROVENANCE) VALUES "
        "(1, :I, 4, '70', :J, DATEADD(30 DAY TO :J), :V, :F, 'TVA collectée', 0, ROUND(:M * :T, 2), :M, :C, 0, 'A'); "
        "INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, TYPE_DF, DF_NUM, RC_DATE, RC_MONTANT, RC_MONTANT_HT, RC_MONTANT_TVA) VALUES "
        "(1, :I, 1, 'FA', :F, MINVALUE(DATEADD(30 DAY TO :J), CAST('2025-12-31' AS TIMESTAMP)), ROUND(:M * (1 + :T), 2), ROUND(:M, 2), "
        "ROUND(:M * :T, 2)); "
        "END I = I + 1; END END")
                   .arg(Lignes / 4));
    // A count visits every row of both tables, so the clean-up happens here and not during the
    // first measured run.
    db.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN SELECT COUNT(*) FROM TRANSFERT_COMPTA INTO :N; "
                              "SELECT COUNT(*) FROM RECETTE INTO :N; END"));
}

// Times Calcul alone, on a declaration already in edit mode. Calcul must leave the record in that
// state, since Cancel follows it, and must not post it if later iterations are to start from the
// same values.
void MesurerDeclaration(benchmark::State& state, bool Froide, TQuery& Declaration, const std::function<void()>& Calcul)
{
    TDatabase& base = MdBaseFactDev->VaDovuzADO;
    for (auto _ : state) {
        state.PauseTiming();
        // The cold variant reconnects before each iteration, so that nothing held by the previous
        // connection helps the calculation.
        if (Froide) {
            base.Close();
            base.Open();
        }
        // Comes after the reconnection, because the query needs the open connection, and reads the
        // stored values afresh.
        donnees::Rouvrir(Declaration, {{"ID", 1}});
        Declaration.Edit();
        state.ResumeTiming();
        Calcul();
        state.PauseTiming();
        // Drops the values Calcul put in the record, so the next iteration finds the same work to
        // do.
        Declaration.Cancel();
        // The timer has to be running when an iteration ends, as the benchmark library stops it
        // itself after the last one.
        state.ResumeTiming();
    }
}
