-- Only a draft invoice is validated: one removed or validated meanwhile, at
-- another workstation or by an earlier run, must neither be counted nor have
-- its goods taken out twice.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE VALID_FACT_1_FACT (NUM_FACT VARCHAR(15), EXERCICE INTEGER, DF_DATE_VALID TIMESTAMP)
AS
BEGIN
  UPDATE FACTDEV SET DF_VALIDE = 'T', DF_DATE_VALID = :DF_DATE_VALID
  WHERE DF_NUM = :NUM_FACT AND DF_TYPE = 'FA' AND ID_EXERCICE = :EXERCICE AND DF_VALIDE = 'F';
  IF (ROW_COUNT = 0) THEN
    EXCEPTION E_VALIDATION_FACTURE 'La facture N° ' || :NUM_FACT || ' n''est plus à valider';
END^

SET TERM ; ^
