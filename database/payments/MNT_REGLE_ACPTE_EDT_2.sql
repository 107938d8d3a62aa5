-- Including VAT: on a deposit invoice itself, or on the deposit invoices of
-- a document. Deposit numbers are unique across every kind, so both read alike.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE MNT_REGLE_ACPTE_EDT_2 (NUM_FACT VARCHAR(15))
RETURNS (ACOMPTE DOUBLE PRECISION)
AS
BEGIN
  SELECT COALESCE(SUM(COALESCE(R.RC_MONTANT, 0)), 0)
  FROM RECETTE R
  WHERE R.TYPE_DF = 'AC'
    AND (R.DF_NUM = :NUM_FACT
      OR R.DF_NUM IN (SELECT A.DF_NUM FROM FACTACT A
                      WHERE A.DF_FACT_ASS = :NUM_FACT AND COALESCE(A.DF_ANNULEE, 'F') <> 'T'))
  INTO :ACOMPTE;
END^

SET TERM ; ^
