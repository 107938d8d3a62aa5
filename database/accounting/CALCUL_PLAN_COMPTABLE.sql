-- The balance of an account over the period is the sum of its debits less
-- the sum of its credits; the closing lines (journal RP) are left out, so
-- that a closed year still shows what its accounts did.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE CALCUL_PLAN_COMPTABLE (DATE_DEB DATE, DATE_FIN DATE)
AS
BEGIN
  UPDATE PLAN_COMPTABLE P SET SOLDE_VARN = (
    SELECT ARRONDI_CENTIMES(COALESCE(SUM(COALESCE(T.MONTANT_DEBIT, 0) - COALESCE(T.MONTANT_CREDIT, 0)), 0))
    FROM TRANSFERT_COMPTA T
    WHERE T.CODE_COMPTE = P.NUMERO
      AND T.DATE_PIECE >= :DATE_DEB
      AND T.DATE_PIECE < DATEADD(1 DAY TO :DATE_FIN)
      AND COALESCE(T.JOURNAL, '') <> 'RP');
END^

SET TERM ; ^
