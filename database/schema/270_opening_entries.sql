-- A closed year's balance-sheet accounts open the next year, and a year
-- closes only once it has ended, on the day its caller gives.

--@routines
SET TERM ^ ;
-- The open years that follow a year closed before the opening entries
-- existed get theirs now.
EXECUTE BLOCK AS
DECLARE VARIABLE DEBUT TIMESTAMP;
BEGIN
  FOR SELECT DT_DEB_EX FROM EXERCICES WHERE EX_CLOTURE IS DISTINCT FROM 'T' ORDER BY DT_DEB_EX INTO :DEBUT DO
    EXECUTE PROCEDURE A_NOUVEAU_DE_L_EXERCICE(:DEBUT);
END
^
SET TERM ; ^
