-- The number of a new VAT deposit of the simplified regime.
--
-- Each call takes a fresh value of a sequence, so that two notices begun at
-- once never share a number; the sequence first catches up with the deposits
-- already stored, which a database of a previous edition brings without it.

CREATE SEQUENCE GEN_DECLA_TVA_ACOMPTE_ID;

SET TERM ^ ;

CREATE PROCEDURE ID_DECLA_TVA_ACOMPTE
RETURNS (X INTEGER)
AS
DECLARE VARIABLE DERNIER INTEGER;
BEGIN
  X = NEXT VALUE FOR GEN_DECLA_TVA_ACOMPTE_ID;
  SELECT COALESCE(MAX(ID), 0) FROM DECLA_TVA_ACOMPTE INTO :DERNIER;
  IF (X <= DERNIER) THEN
    X = GEN_ID(GEN_DECLA_TVA_ACOMPTE_ID, DERNIER + 1 - X);
END
^

SET TERM ; ^
