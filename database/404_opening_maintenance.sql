-- The company's opening: the printers the machine has, kept for the print
-- settings' lists, and two repairs of values older rows may lack. Each repair
-- touches only the rows that lack the value, so that an opening with nothing
-- to repair reads no more than that.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE SUPP_LISTE_IMPRIMANTE
AS
BEGIN
  DELETE FROM LISTE_IMPRIMANTES;
END^

CREATE OR ALTER PROCEDURE ADD_IMPRIMANTE (IMPRIMANTE VARCHAR(255))
AS
BEGIN
  INSERT INTO LISTE_IMPRIMANTES (IMPRIMANTE) VALUES (:IMPRIMANTE);
END^

-- A receipt without its disbursement flag takes its document's, or F when it
-- settles no disbursement document.
CREATE OR ALTER PROCEDURE MAJ_RECETTE_DEBOURS
AS
BEGIN
  UPDATE RECETTE R
     SET R.DF_DEBOURS = COALESCE((SELECT FIRST 1 F.DF_DEBOURS FROM FACTDEV F
                                   WHERE F.DF_NUM = R.DF_NUM AND F.DF_TYPE = R.TYPE_DF), 'F')
   WHERE R.DF_DEBOURS IS NULL;
END^

-- A deposit without its customer takes the customer of the invoice it is
-- attached to.
CREATE OR ALTER PROCEDURE MAJ_CLIENT_ACOMPTE
AS
BEGIN
  UPDATE FACTACT A
     SET A.CLI_CODE = (SELECT FIRST 1 F.CLI_CODE FROM FACTDEV F
                        WHERE F.DF_NUM = A.DF_FACT_ASS AND F.DF_TYPE = 'FA')
   WHERE (A.CLI_CODE IS NULL OR A.CLI_CODE = '')
     AND A.DF_FACT_ASS IS NOT NULL AND A.DF_FACT_ASS <> ''
     AND EXISTS (SELECT 1 FROM FACTDEV F WHERE F.DF_NUM = A.DF_FACT_ASS AND F.DF_TYPE = 'FA' AND F.CLI_CODE IS NOT NULL);
END^

SET TERM ; ^
