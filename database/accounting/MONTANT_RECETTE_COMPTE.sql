-- A receipt's amount as it counts, none when it does not count: gaps
-- booked as profit or loss, disbursements, VAT, and the receipts of credit
-- notes on deposits (read from their rows) are left out; a credit note's
-- receipts are negative, its refunds count positive.
SET TERM ^ ;

CREATE OR ALTER FUNCTION MONTANT_RECETTE_COMPTE (TYP VARCHAR(2), TYP_REC VARCHAR(10), DEBOURS CHAR(1), HT DOUBLE PRECISION,
  TTC DOUBLE PRECISION, TVA DOUBLE PRECISION)
RETURNS DOUBLE PRECISION
AS
BEGIN
  IF (TYP IS NOT DISTINCT FROM 'AA' OR COALESCE(TYP_REC, 'RECETTE') IN ('GAINSDIV', 'PERTE', 'DEBOURS', 'TVA')
      OR COALESCE(DEBOURS, 'F') = 'T') THEN
    RETURN NULL;
  RETURN IIF(TYP IN ('AV'), -1, 1) * COALESCE(HT, COALESCE(TTC, 0) - COALESCE(TVA, 0));
END^

SET TERM ; ^
