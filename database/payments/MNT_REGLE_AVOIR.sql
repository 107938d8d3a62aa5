-- What was paid back to the customer on a credit note, as positive amounts:
-- the receipts of a refund carry negative amounts. ACOMPTE is kept for the
-- callers that read the settled amounts of every kind through one component.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE MNT_REGLE_AVOIR (NUM_FACT VARCHAR(15))
RETURNS (MONTANT DOUBLE PRECISION, MONTANT_TVA DOUBLE PRECISION, ACOMPTE INTEGER)
AS
BEGIN
  SELECT -COALESCE(SUM(COALESCE(RC_MONTANT_HT, COALESCE(RC_MONTANT, 0) - COALESCE(RC_MONTANT_TVA, 0))), 0),
         -COALESCE(SUM(COALESCE(RC_MONTANT_TVA, 0)), 0)
  FROM RECETTE WHERE DF_NUM = :NUM_FACT AND TYPE_DF IN ('AV', 'AA')
  INTO :MONTANT, :MONTANT_TVA;
  ACOMPTE = 0;
END^

SET TERM ; ^
