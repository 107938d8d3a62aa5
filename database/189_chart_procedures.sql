-- The chart's balances and active flag, and the check before a journal is
-- deleted.

SET TERM ^ ;

-- The balance of an account over the period is the sum of its debits less
-- the sum of its credits; the closing lines (journal RP) are left out, so
-- that a closed year still shows what its accounts did.
CREATE PROCEDURE CALCUL_PLAN_COMPTABLE (DATE_DEB DATE, DATE_FIN DATE)
AS
BEGIN
  UPDATE PLAN_COMPTABLE P SET SOLDE_VARN = (
    SELECT ARRONDI_CENTIMES(COALESCE(SUM(COALESCE(T.MONTANT_DEBIT, 0) - COALESCE(T.MONTANT_CREDIT, 0)), 0))
    FROM TRANSFERT_COMPTA T
    WHERE T.CODE_COMPTE = P.NUMERO
      AND T.DATE_PIECE >= :DATE_DEB
      AND T.DATE_PIECE < DATEADD(1 DAY TO :DATE_FIN)
      AND COALESCE(T.JOURNAL, '') <> 'RP');
END
^

CREATE PROCEDURE COMPTE_ACT (NUMERO VARCHAR(10), ACTIF_CPTE CHAR(1))
AS
BEGIN
  UPDATE PLAN_COMPTABLE SET ACTIF = :ACTIF_CPTE WHERE NUMERO = :NUMERO;
END
^

-- A journal that accounting lines or a treasury account still name stays.
CREATE PROCEDURE SUPP_JOURNAL (JOURNAL VARCHAR(5))
RETURNS (SUPP_POSSIBLE CHAR(1))
AS
BEGIN
  SUPP_POSSIBLE = 'T';
  IF (EXISTS (SELECT 1 FROM TRANSFERT_COMPTA WHERE JOURNAL = :JOURNAL)
      OR EXISTS (SELECT 1 FROM PLAN_COMPTABLE WHERE CODE_JOURNAUX = :JOURNAL)) THEN
    SUPP_POSSIBLE = 'F';
END
^

SET TERM ; ^
