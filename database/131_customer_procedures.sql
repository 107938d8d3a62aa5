-- Procedures of the customers and of their reference lists.

SET TERM ^ ;

-- Gives a customer a new code everywhere at once. Every column that holds a
-- customer code is named CLI_CODE or ends in _CLI_CODE (RC_CLI_CODE of the
-- receipts, BDC_LIV_CLI_CODE of the supplier orders...), so the tables are
-- found in the catalogue rather than listed here: a table added later is
-- covered without touching this procedure. Flags such as SAI_MAN_CLI_CODE are
-- too narrow to hold a code and are left out by their width.
CREATE PROCEDURE MOD_CODE_CLI (ANC_CLI_CODE VARCHAR(7), NEW_CLI_CODE VARCHAR(7))
AS
DECLARE VARIABLE TABLE_NOM VARCHAR(63);
DECLARE VARIABLE COLONNE VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME)
      FROM RDB$RELATION_FIELDS RF
      JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME
      JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE
      WHERE R.RDB$VIEW_BLR IS NULL
        AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0
        AND (TRIM(RF.RDB$FIELD_NAME) = 'CLI_CODE' OR TRIM(RF.RDB$FIELD_NAME) LIKE '%\_CLI\_CODE' ESCAPE '\')
        AND F.RDB$FIELD_TYPE IN (14, 37)
        AND COALESCE(F.RDB$CHARACTER_LENGTH, 0) >= 7
      ORDER BY 1, 2
      INTO :TABLE_NOM, :COLONNE
  DO
    EXECUTE STATEMENT ('UPDATE "' || TABLE_NOM || '" SET "' || COLONNE || '" = ? WHERE "' || COLONNE || '" = ?')
      (:NEW_CLI_CODE, :ANC_CLI_CODE);
END
^

-- Declared for the callers that number customers by a bare counter: one
-- more than the largest code made only of digits.
CREATE PROCEDURE NUM_CLIENT
RETURNS (X INTEGER)
AS
BEGIN
  SELECT COALESCE(MAX(CAST(CLI_CODE AS INTEGER)), 0) + 1 FROM CLIENT
  WHERE CLI_CODE SIMILAR TO '[0-9]{1,7}' INTO :X;
END
^

-- A legal category is in use while a customer, a supplier or a sales
-- document carries it.
CREATE PROCEDURE SUPP_CAT_JUR (CODE_CIV VARCHAR(5))
RETURNS (SUPP_POSSIBLE CHAR(1))
AS
BEGIN
  SUPP_POSSIBLE = 'T';
  IF (EXISTS (SELECT 1 FROM CLIENT WHERE COD_CIV = :CODE_CIV)
      OR EXISTS (SELECT 1 FROM FOURNISSEUR WHERE COD_CIV = :CODE_CIV)
      OR EXISTS (SELECT 1 FROM FACTDEV WHERE COD_CIV = :CODE_CIV)) THEN
    SUPP_POSSIBLE = 'F';
END
^

-- A postcode and town pair is in use while an address of a customer, of a
-- supplier or of the company names it; towns are compared in upper case as
-- the list stores them. Documents keep their own copy of the address and do
-- not count.
CREATE PROCEDURE SUPP_CODE_POSTAL (CODE_POSTAL VARCHAR(10), VILLE VARCHAR(50))
RETURNS (SUPP_POSSIBLE CHAR(1))
AS
DECLARE VARIABLE V VARCHAR(54);
BEGIN
  SUPP_POSSIBLE = 'T';
  V = UPPER(VILLE);
  IF (EXISTS (SELECT 1 FROM CLI_ADR_SIEGE WHERE CLI_CP = :CODE_POSTAL AND UPPER(CLI_VILLE) = :V)
      OR EXISTS (SELECT 1 FROM CLI_ADR WHERE CLI_CP = :CODE_POSTAL AND UPPER(CLI_VILLE) = :V)
      OR EXISTS (SELECT 1 FROM CLI_ADR_FACT WHERE CLI_CP_FACT = :CODE_POSTAL AND UPPER(CLI_VILLE_FACT) = :V)
      OR EXISTS (SELECT 1 FROM FOU_ADR WHERE FOU_CP = :CODE_POSTAL AND UPPER(FOU_VILLE) = :V)
      OR EXISTS (SELECT 1 FROM ENTREPRISE WHERE ENT_CP = :CODE_POSTAL AND UPPER(ENT_VILLE) = :V)) THEN
    SUPP_POSSIBLE = 'F';
END
^

SET TERM ; ^
