-- The entity as the lists pass it: TOUTES or nothing for every entity, else
-- the name written for a quoted text, its quotes doubled and one more quote
-- at its end, which is undone here. A plain name is taken as it stands.
SET TERM ^ ;

CREATE OR ALTER FUNCTION ENTITE_DEMANDEE (ENTITE VARCHAR(200))
RETURNS VARCHAR(200)
AS
DECLARE VARIABLE NOM VARCHAR(200);
BEGIN
  IF (ENTITE IS NULL OR ENTITE = 'TOUTES') THEN
    RETURN NULL;
  NOM = ENTITE;
  IF (RIGHT(NOM, 1) = '''') THEN
    NOM = REPLACE(LEFT(NOM, CHAR_LENGTH(NOM) - 1), '''''', '''');
  RETURN NOM;
END^

SET TERM ; ^
