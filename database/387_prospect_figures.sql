-- The figures of the prospect codes: the customers carrying each code, what was invoiced to them
-- before VAT (their validated invoices less their validated credit notes, cancelled ones left
-- out), and how many of them had such an invoice.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE CALCUL_PROSPECT
AS
BEGIN
  UPDATE PROSPECT P SET
    CLIENT_ASSOCIES = (SELECT COUNT(*) FROM CLIENT C WHERE C.CODE_PROSPECT = P.LIBELLE),
    MONTANT = COALESCE((SELECT SUM(IIF(F.DF_TYPE = 'AV', -1, 1) * COALESCE(F.DF_MONTANT, 0))
                        FROM CLIENT C JOIN FACTDEV F ON F.CLI_CODE = C.CLI_CODE
                        WHERE C.CODE_PROSPECT = P.LIBELLE AND F.DF_TYPE IN ('FA', 'AV') AND F.DF_VALIDE = 'T'
                          AND COALESCE(F.DF_ANNULEE, 'F') <> 'T'), 0),
    CLIENT_FACTURES = (SELECT COUNT(*) FROM CLIENT C WHERE C.CODE_PROSPECT = P.LIBELLE
                         AND EXISTS (SELECT 1 FROM FACTDEV F WHERE F.CLI_CODE = C.CLI_CODE AND F.DF_TYPE = 'FA'
                                       AND F.DF_VALIDE = 'T' AND COALESCE(F.DF_ANNULEE, 'F') <> 'T'));
END^

-- A code carried by a customer stays.
CREATE OR ALTER PROCEDURE SUPP_PROSPECT (LIB VARCHAR(30))
RETURNS (SUPP_POSSIBLE CHAR(1))
AS
BEGIN
  SUPP_POSSIBLE = IIF(EXISTS (SELECT 1 FROM CLIENT WHERE CODE_PROSPECT = :LIB), 'F', 'T');
END^

SET TERM ; ^
