/*
 * Fills a benchmark database with a balanced year of sales, using blocks that loop inside the
 * database server so that no row costs a round trip. Ouvrir must succeed before anything is
 * measured: it opens the base, sets the fiscal year, then adds customers, sales and parameters in
 * turn.
 */
#include "AnneeLignesBench.h"

// Lignes is divided by four as an integer: 10 gives two sales, hence eight lines, and less than 4
// gives none. Each sale balances: for I = 1, M is 100 + 1 + 0.25 = 101.25, the debit 121.50 and
// the credits 60.75, 40.50 and 20.25.
bool TAnneeLignesBench::Ouvrir(int Lignes)
{
    if (!base.Ouvrir())
        return false;
    TDatabase& db = base.Module().VaDovuzADO;
    // Debut and Fin match the dates generated below: MOD(I, 365) adds 0 to 364 days to 1 January,
    // so no sale falls outside 2026.
    EcrireExerciceCourant(db, Debut, Fin);
    // The codes run from CL00000 to CL00499, the same range as MOD(I, 500) in the sales, so each
    // customer code used there exists.
    db.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 500) DO BEGIN "
                              "INSERT INTO CLIENT (CLI_CODE, CLI_RAISOC) VALUES ('CL' || LPAD(:I, 5, '0'), 'Client ' || :I); I = I + 1; END END"));
    // Sales of four lines: the customer, two sales accounts and the collected VAT.
    db.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J TIMESTAMP; DECLARE M DOUBLE PRECISION; BEGIN "
                              "WHILE (I <= %1) DO BEGIN "
                              "J = DATEADD(MOD(I, 365) DAY TO CAST('2026-01-01' AS TIMESTAMP)); M = 100 + MOD(I, 997) + MOD(I, 7) * 0.25; "
                              "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, DATE_ECHEANCE, CODE_COMPTE, DF_NUM, "
                              "NATURE, MONTANT_DEBIT, MONTANT_CREDIT, CLI_CODE, PROVENANCE) VALUES "
                              "(1, :I, 1, '70', :J, DATEADD(30 DAY TO :J), '4110000000', 'FA-' || LPAD(:I, 7, '0'), "
                              "'Facture client n° ' || :I, :M * 1.2, 0, 'CL' || LPAD(MOD(:I, 500), 5, '0'), 'A'); "
                              "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, DATE_ECHEANCE, CODE_COMPTE, DF_NUM, "
                              "NATURE, MONTANT_DEBIT, MONTANT_CREDIT, CLI_CODE, PROVENANCE) VALUES "
                              "(1, :I, 2, '70', :J, :J, '7060000000', 'FA-' || LPAD(:I, 7, '0'), 'Prestation réalisée', 0, :M * 0.6, "
                              "'CL' || LPAD(MOD(:I, 500), 5, '0'), 'A'); "
                              "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, DATE_ECHEANCE, CODE_COMPTE, DF_NUM, "
                              "NATURE, MONTANT_DEBIT, MONTANT_CREDIT, PROVENANCE) VALUES "
                              "(1, :I, 3, '70', :J, :J, '7060100000', 'FA-' || LPAD(:I, 7, '0'), 'Déplacement', 0, :M * 0.4, 'A'); "
                              "INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, DATE_ECHEANCE, CODE_COMPTE, DF_NUM, "
                              "NATURE, MONTANT_DEBIT, MONTANT_CREDIT, PROVENANCE) VALUES "
                              "(1, :I, 4, '70', :J, :J, '4457110000', 'FA-' || LPAD(:I, 7, '0'), 'TVA collectée 20 %', 0, :M * 0.2, 'A'); "
                              "I = I + 1; END END")
                   .arg(Lignes / 4));
    // The old versions of the rows collected before anything is timed.
    db.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER; BEGIN SELECT COUNT(*) FROM TRANSFERT_COMPTA INTO :N; END"));
    parametres.Lire();
    return true;
}
