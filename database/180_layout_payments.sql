-- What was received on a disbursement invoice. Disbursements are passed on at cost, outside the
-- scope of VAT: the whole amount of each receipt counts, and none of it is VAT. ACOMPTE counts
-- the paid deposit invoices of the document, as MNT_REGLE does.

SET TERM ^ ;

CREATE PROCEDURE MNT_REGLE_DEBOURS (NUM_FACT VARCHAR(15))
RETURNS (MONTANT DOUBLE PRECISION, MONTANT_TVA DOUBLE PRECISION, ACOMPTE INTEGER)
AS
BEGIN
  SELECT COALESCE(SUM(COALESCE(RC_MONTANT, 0)), 0) FROM RECETTE WHERE DF_NUM = :NUM_FACT
  INTO :MONTANT;
  MONTANT_TVA = 0;
  SELECT COUNT(*) FROM FACTACT
  WHERE DF_FACT_ASS = :NUM_FACT AND DF_REGLEE = 'T' AND COALESCE(DF_ANNULEE, 'F') <> 'T'
  INTO :ACOMPTE;
END
^

SET TERM ; ^
