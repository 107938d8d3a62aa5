-- The bank names, and whether a treasury account may be deleted.

-- The bank names offered in the account entry and, as the drawers' banks,
-- on the cheque remittance slips. Stored in upper case.
CREATE TABLE LISTE_BANQUE (
  BANQUE  VARCHAR(30) NOT NULL,
  CONSTRAINT PK_LISTE_BANQUE PRIMARY KEY (BANQUE)
);

SET TERM ^ ;

-- SUPP_POSSIBLE is F while a receipt, an expense, a recurring expense, a
-- transfer, a deposit invoice or a remittance slip names the account.
CREATE PROCEDURE SUPP_BANQUE (RBA_NOM VARCHAR(20))
RETURNS (SUPP_POSSIBLE CHAR(1))
AS
DECLARE VARIABLE BORDEREAUX INTEGER;
BEGIN
  SUPP_POSSIBLE = 'T';
  IF (EXISTS (SELECT 1 FROM RECETTE WHERE RBA_NOM = :RBA_NOM)
      OR EXISTS (SELECT 1 FROM ACHAT WHERE RBA_NOM = :RBA_NOM)
      OR EXISTS (SELECT 1 FROM ECHEANCIER WHERE RBA_NOM = :RBA_NOM)
      OR EXISTS (SELECT 1 FROM VIREMENT WHERE RBA_NOM_DEB = :RBA_NOM OR RBA_NOM_CRED = :RBA_NOM)
      OR EXISTS (SELECT 1 FROM FACTACT WHERE BANQUE = :RBA_NOM)) THEN
  BEGIN
    SUPP_POSSIBLE = 'F';
    EXIT;
  END
  -- The remittance slips have a script of their own, which may come later:
  -- their table is read once it exists.
  IF (EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
              WHERE RDB$RELATION_NAME = 'BORDEREAU' AND RDB$FIELD_NAME = 'RBA_CODE')) THEN
  BEGIN
    EXECUTE STATEMENT ('SELECT COUNT(*) FROM BORDEREAU WHERE RBA_CODE = ?') (:RBA_NOM) INTO :BORDEREAUX;
    IF (BORDEREAUX > 0) THEN
      SUPP_POSSIBLE = 'F';
  END
END
^

SET TERM ; ^
