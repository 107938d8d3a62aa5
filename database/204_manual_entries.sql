-- The identifier of a new manual entry of a fiscal year. It is drawn when the
-- entry's header is created, long before the entry is stored (if ever), so
-- each call gives a number of its own; one past the year's highest stored
-- entry at least, whatever wrote that entry.

CREATE SEQUENCE GEN_ID_ECRITURE;

SET TERM ^ ;

CREATE PROCEDURE ID_ECRITURE (ID_EXERCICE INTEGER)
RETURNS (X INTEGER)
AS
DECLARE VARIABLE PLUS_HAUT INTEGER;
BEGIN
  X = GEN_ID(GEN_ID_ECRITURE, 1);
  SELECT COALESCE(MAX(ID), 0) FROM ECRITURE_JOURNAL WHERE ID_EXERCICE = :ID_EXERCICE INTO :PLUS_HAUT;
  IF (X <= PLUS_HAUT) THEN
    X = GEN_ID(GEN_ID_ECRITURE, PLUS_HAUT - X + 1);
END
^

SET TERM ; ^
