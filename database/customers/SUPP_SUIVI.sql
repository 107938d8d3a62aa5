-- A follow-up type is in use while a customer's follow-up has it. The list names the type by its
-- label, which the list keeps unique.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE SUPP_SUIVI (SUIVI VARCHAR(40))
RETURNS (SUPP_POSSIBLE CHAR(1))
AS
BEGIN
  SUPP_POSSIBLE = 'T';
  IF (EXISTS (SELECT 1 FROM CLI_SUIV F JOIN SUIVI S ON S.ID = F.CLI_TYPE_SUIVI WHERE S.SUIVI = :SUIVI)) THEN
    SUPP_POSSIBLE = 'F';
END^

SET TERM ; ^
