-- Gives a customer a new code everywhere at once. Every column that holds a
-- customer code is named CLI_CODE or ends in _CLI_CODE (RC_CLI_CODE of the
-- receipts, BDC_LIV_CLI_CODE of the supplier orders...), so the tables are
-- found in the catalogue rather than listed here: a table added later is
-- covered without touching this procedure. Flags such as SAI_MAN_CLI_CODE are
-- too narrow to hold a code and are left out by their width.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE MOD_CODE_CLI (ANC_CLI_CODE VARCHAR(7), NEW_CLI_CODE VARCHAR(7))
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
END^

SET TERM ; ^
