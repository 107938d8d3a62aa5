-- Number of a new follow-up type. Each call takes a fresh value of a
-- sequence, so two types added before either is saved never share a
-- number. The sequence first catches up with the types already stored,
-- which a database imported from a previous edition brings without it.

CREATE SEQUENCE GEN_SUIVI_ID;

SET TERM ^ ;

CREATE PROCEDURE ID_SUIVI
RETURNS (X INTEGER)
AS
DECLARE VARIABLE DERNIER INTEGER;
BEGIN
  X = NEXT VALUE FOR GEN_SUIVI_ID;
  SELECT COALESCE(MAX(ID), 0) FROM SUIVI INTO :DERNIER;
  IF (X <= DERNIER) THEN
    X = GEN_ID(GEN_SUIVI_ID, DERNIER + 1 - X);
END
^

SET TERM ; ^
