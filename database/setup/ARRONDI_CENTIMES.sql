-- Rounds as the program rounds: the digits a double holds beyond the
-- tenth decimal are noise, not a cent. Past what ten decimals can hold,
-- six are kept.
SET TERM ^ ;

CREATE OR ALTER FUNCTION ARRONDI_CENTIMES (X DOUBLE PRECISION)
RETURNS DOUBLE PRECISION
AS
BEGIN
  IF (ABS(X) < 100000000) THEN
    RETURN ROUND(CAST(X AS NUMERIC(18, 10)), 2);
  RETURN ROUND(CAST(X AS NUMERIC(18, 6)), 2);
END^

SET TERM ; ^
