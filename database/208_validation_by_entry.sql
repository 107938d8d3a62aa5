-- The validation walks the entries that have a line in the period, each
-- by its key: searching the period for every line of the table took a
-- time that grew with the square of the year's lines. Entries are still
-- validated whole, and a line already validated keeps its first date.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE TRANSFERT_COMPTA_VALIDATION (DATE_DEBUT TIMESTAMP, DATE_FIN TIMESTAMP, DATE_VAL TIMESTAMP)
AS
DECLARE VARIABLE JOUR TIMESTAMP;
DECLARE VARIABLE EXERCICE SMALLINT;
DECLARE VARIABLE ID INTEGER;
BEGIN
  IF (DATE_DEBUT IS NULL OR DATE_FIN IS NULL OR DATE_VAL IS NULL) THEN
    EXCEPTION E_TRANSFERT_COMPTA 'La période et la date de validation sont obligatoires';
  JOUR = CAST(CAST(DATE_VAL AS DATE) AS TIMESTAMP);
  FOR SELECT DISTINCT ID_EXERCICE, ID FROM TRANSFERT_COMPTA
      WHERE DATE_PIECE >= CAST(:DATE_DEBUT AS DATE) AND DATE_PIECE < CAST(:DATE_FIN AS DATE) + 1
      INTO :EXERCICE, :ID
  DO
    UPDATE TRANSFERT_COMPTA SET VALIDDATE = :JOUR WHERE ID_EXERCICE = :EXERCICE AND ID = :ID AND VALIDDATE IS NULL;
END
^

SET TERM ; ^
