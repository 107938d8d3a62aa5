-- The rank after the sale's last link that this transaction sees: two
-- transactions linking the sale at once take the same one, and the second
-- to write it is refused.
SET TERM ^ ;

CREATE OR ALTER TRIGGER LIEN_FACT_ECR_COMPTA_RANG FOR LIEN_FACT_ECR_COMPTA
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  SELECT COALESCE(MAX(RANG), 0) + 1 FROM LIEN_FACT_ECR_COMPTA
  WHERE DF_NUM IS NOT DISTINCT FROM NEW.DF_NUM AND DF_TYPE IS NOT DISTINCT FROM NEW.DF_TYPE
  INTO NEW.RANG;
END^

SET TERM ; ^
