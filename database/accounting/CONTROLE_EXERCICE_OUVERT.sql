-- A closed year's rows stay as they are: a row's year before (ANCIEN) and
-- after (NOUVEAU) the change, either empty when the row is inserted or
-- deleted. Its own closing (step 1, also run again on a year closed
-- without its closing lines) names the year in the transaction's context
-- while it writes.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE CONTROLE_EXERCICE_OUVERT (ANCIEN INTEGER, NOUVEAU INTEGER)
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM EXERCICES WHERE ID IN (:ANCIEN, :NOUVEAU) AND EX_CLOTURE = 'T'
              AND CAST(ID AS VARCHAR(11)) IS DISTINCT FROM RDB$GET_CONTEXT('USER_TRANSACTION', 'CLOTURE_EXERCICE'))) THEN
    EXCEPTION E_EXERCICE_CLOS;
END^

SET TERM ; ^
