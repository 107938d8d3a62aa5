-- The validation walks the lines of the period in the order the date index
-- gives them and validates the entry of each, instead of sorting the
-- period's entries to take each once: the sort's memory grew with the year.
-- The entry of a line met again has nothing left to validate, which its
-- key finds at once. The key alone: the index on the year and the
-- validation date would have each update read every line of the year not
-- validated yet. Entries are still validated whole, and a line already
-- validated keeps its first date.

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
  FOR SELECT ID_EXERCICE, ID FROM TRANSFERT_COMPTA
      WHERE DATE_PIECE >= CAST(:DATE_DEBUT AS DATE) AND DATE_PIECE < CAST(:DATE_FIN AS DATE) + 1
      INTO :EXERCICE, :ID
  DO
    UPDATE TRANSFERT_COMPTA SET VALIDDATE = :JOUR WHERE ID_EXERCICE = :EXERCICE AND ID = :ID AND VALIDDATE IS NULL
    PLAN (TRANSFERT_COMPTA INDEX (PK_TRANSFERT_COMPTA));
END
^

SET TERM ; ^
