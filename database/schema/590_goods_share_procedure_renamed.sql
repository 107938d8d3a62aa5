-- The procedure that read a document's goods share from its lines shared its name with the
-- function that reads the stored share: it is PART_BIENS_LIGNES_DOCUMENT now.

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (EXISTS(SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PART_BIENS_DOCUMENT')) THEN
    EXECUTE STATEMENT 'DROP PROCEDURE PART_BIENS_DOCUMENT';
END^
SET TERM ; ^
