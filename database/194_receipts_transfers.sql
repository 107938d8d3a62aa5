-- The check before a receipt type is deleted, and the number of a new
-- transfer between treasury accounts.

SET TERM ^ ;

-- A system type (SUPP_POSS other than T) never goes, nor a type that a
-- receipt carries. Codes are compared as stored: "abc" and "ABC" are two
-- types.
CREATE PROCEDURE SUPP_TYPE_REC (CODE_TYP_REC VARCHAR(10))
RETURNS (SUPP_POSSIBLE CHAR(1))
AS
BEGIN
  SUPP_POSSIBLE = 'T';
  IF (EXISTS (SELECT 1 FROM TYPE_RECETTE WHERE CODE_TYP_REC = :CODE_TYP_REC AND COALESCE(SUPP_POSS, 'F') <> 'T')
      OR EXISTS (SELECT 1 FROM RECETTE WHERE RC_TYP_REC = :CODE_TYP_REC)) THEN
    SUPP_POSSIBLE = 'F';
END
^

-- Transfers are never deleted, so the next number of the year is one past
-- its highest.
CREATE PROCEDURE ID_VIREMENT (ID_EXERCICE INTEGER)
RETURNS (X INTEGER)
AS
BEGIN
  SELECT COALESCE(MAX(ID_VIREMENT), 0) + 1 FROM VIREMENT WHERE ID_EXERCICE = :ID_EXERCICE INTO :X;
END
^

SET TERM ; ^
