-- Whether a customer of that code exists, for a document's customer: X 'T' when it does, 'F'
-- otherwise. The code is compared as typed (trailing blanks do not count).
SET TERM ^ ;

CREATE PROCEDURE REC_CLIENT (CLI_CODE VARCHAR(60))
RETURNS (X CHAR(1))
AS
BEGIN
  X = 'F';
  IF (EXISTS (SELECT 1 FROM CLIENT WHERE CLI_CODE = :CLI_CODE)) THEN
    X = 'T';
END
^

SET TERM ; ^
