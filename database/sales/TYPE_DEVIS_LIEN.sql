-- The kind of the source of a link written without one (an older edition's
-- links, the rows from before this column; the invoice keeps no trace of
-- its source): the one quote or order of that number, else the one of them
-- marked invoiced, else the number's "DV" prefix for a quote.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE TYPE_DEVIS_LIEN (NUM_DEVIS VARCHAR(15))
RETURNS (TYPE_DEVIS VARCHAR(2))
AS
DECLARE VARIABLE NOMBRE INTEGER;
BEGIN
  SELECT COUNT(*), MIN(DF_TYPE) FROM FACTDEV WHERE DF_NUM = :NUM_DEVIS AND DF_TYPE IN ('DV', 'BC') INTO :NOMBRE, :TYPE_DEVIS;
  IF (NOMBRE <> 1) THEN
    TYPE_DEVIS = NULL;
  IF (TYPE_DEVIS IS NULL) THEN
  BEGIN
    SELECT COUNT(*), MIN(DF_TYPE) FROM FACTDEV WHERE DF_NUM = :NUM_DEVIS AND DF_TYPE IN ('DV', 'BC') AND DF_DEV_FACT = 'T'
    INTO :NOMBRE, :TYPE_DEVIS;
    IF (NOMBRE <> 1) THEN
      TYPE_DEVIS = NULL;
  END
  IF (TYPE_DEVIS IS NULL) THEN
    TYPE_DEVIS = IIF(NUM_DEVIS STARTING WITH 'DV', 'DV', 'BC');
  SUSPEND;
END^

SET TERM ; ^
