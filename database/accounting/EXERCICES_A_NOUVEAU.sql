-- The year created after a closed one (the closing's "Nouvel exercice
-- fiscal") takes its opening entry in the same transaction.
SET TERM ^ ;

CREATE OR ALTER TRIGGER EXERCICES_A_NOUVEAU FOR EXERCICES
ACTIVE AFTER INSERT POSITION 10
AS
BEGIN
  EXECUTE PROCEDURE A_NOUVEAU_DE_L_EXERCICE(NEW.DT_DEB_EX);
END^

SET TERM ; ^
