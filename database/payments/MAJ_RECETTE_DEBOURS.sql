-- A receipt without its disbursement flag takes its document's, or F when it
-- settles no disbursement document.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE MAJ_RECETTE_DEBOURS
AS
BEGIN
  UPDATE RECETTE R
     SET R.DF_DEBOURS = COALESCE((SELECT FIRST 1 F.DF_DEBOURS FROM FACTDEV F
                                   WHERE F.DF_NUM = R.DF_NUM AND F.DF_TYPE = R.TYPE_DF), 'F')
   WHERE R.DF_DEBOURS IS NULL;
END^

SET TERM ; ^
