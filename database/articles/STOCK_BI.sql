-- The identifier is drawn once the lock is held, so the newest movement of an
-- article is always the one written last; the balance is that of the newest
-- movement moved by this one, whatever the writer gave.
SET TERM ^ ;

CREATE OR ALTER TRIGGER STOCK_BI FOR STOCK
ACTIVE BEFORE INSERT POSITION 0
AS
DECLARE VARIABLE SOLDE DOUBLE PRECISION;
BEGIN
  IF (NEW.ART_CODE IS NOT NULL) THEN
  BEGIN
    EXECUTE PROCEDURE VERROUILLER_STOCK (NEW.ART_CODE);
    SOLDE = NULL;
    SELECT FIRST 1 S.SUIVI_STOCK FROM STOCK S
    WHERE S.ART_CODE = NEW.ART_CODE
    ORDER BY S.ART_CODE DESC, S.ID DESC
    INTO :SOLDE;
    NEW.SUIVI_STOCK = COALESCE(SOLDE, 0) + IIF(NEW.TYPE_STOCK = 'Sortie', -1, 1) * COALESCE(NEW.STOCK_QTE, 0);
  END
  IF (NEW.ID IS NULL) THEN
    NEW.ID = NEXT VALUE FOR GEN_STOCK_ID;
END^

SET TERM ; ^
