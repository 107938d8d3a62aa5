-- Declared for the callers that number customers by a bare counter: one
-- more than the largest code made only of digits.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE NUM_CLIENT
RETURNS (X INTEGER)
AS
BEGIN
  SELECT COALESCE(MAX(CAST(CLI_CODE AS INTEGER)), 0) + 1 FROM CLIENT
  WHERE CLI_CODE SIMILAR TO '[0-9]{1,7}' INTO :X;
END^

SET TERM ; ^
