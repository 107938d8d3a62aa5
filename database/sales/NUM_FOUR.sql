-- Every call hands out a number of its own, also to a creation given up
-- later; a number whose code a supplier already has (an imported one) is
-- skipped.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE NUM_FOUR
RETURNS (X INTEGER)
AS
BEGIN
  X = GEN_ID(GEN_NUM_FOUR, 1);
  WHILE (EXISTS (SELECT 1 FROM FOURNISSEUR WHERE FOU_CODE = LPAD(CAST(:X AS VARCHAR(12)), 7, '0'))) DO
    X = GEN_ID(GEN_NUM_FOUR, 1);
END^

SET TERM ; ^
