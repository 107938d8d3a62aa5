-- Renaming a draft document and deleting a quote or an order, with every
-- row that names them. Both run in the caller's transaction, so a failure
-- leaves the document as it was.

SET TERM ^ ;

-- Every row keyed on the old number follows the document. Which column of a
-- link names it depends on the kind: an invoice is the NUM_FACT of its quote
-- link, a quote its NUM_DEVIS; a credit note is the DF_AVOIR of the credit
-- rows, the other kinds their DF_NUM. A deposit (AC) lives in FACTACT alone.
CREATE PROCEDURE MOD_NUM_FACT (ANC_NUM_FACT VARCHAR(15), NEW_NUM_FACT VARCHAR(15), DF_TYPE VARCHAR(2))
AS
BEGIN
  IF (DF_TYPE = 'AC') THEN
  BEGIN
    UPDATE FACTACT SET DF_NUM = :NEW_NUM_FACT WHERE DF_NUM = :ANC_NUM_FACT;
    IF (ROW_COUNT = 0) THEN
      EXCEPTION E_DOCUMENT_INTROUVABLE 'Document introuvable : ' || :ANC_NUM_FACT || ' (AC)';
    UPDATE CLI_AVOIR SET DF_NUM = :NEW_NUM_FACT WHERE DF_NUM = :ANC_NUM_FACT;
  END
  ELSE
  BEGIN
    UPDATE FACTDEV SET DF_NUM = :NEW_NUM_FACT WHERE DF_NUM = :ANC_NUM_FACT AND DF_TYPE = :DF_TYPE;
    IF (ROW_COUNT = 0) THEN
      EXCEPTION E_DOCUMENT_INTROUVABLE 'Document introuvable : ' || :ANC_NUM_FACT || ' (' || :DF_TYPE || ')';
    UPDATE LIGNE_DF SET DF_NUM = :NEW_NUM_FACT WHERE DF_NUM = :ANC_NUM_FACT AND DF_TYPE = :DF_TYPE;
    UPDATE FACTOPT SET DF_NUM = :NEW_NUM_FACT WHERE DF_NUM = :ANC_NUM_FACT AND DF_TYPE = :DF_TYPE;
    UPDATE INTERVENTIONS SET DF_NUM = :NEW_NUM_FACT WHERE DF_NUM = :ANC_NUM_FACT AND DF_TYPE = :DF_TYPE;
    IF (DF_TYPE IN ('AV', 'AA')) THEN
      UPDATE CLI_AVOIR SET DF_AVOIR = :NEW_NUM_FACT WHERE DF_AVOIR = :ANC_NUM_FACT;
    ELSE
      UPDATE CLI_AVOIR SET DF_NUM = :NEW_NUM_FACT WHERE DF_NUM = :ANC_NUM_FACT;
    IF (DF_TYPE = 'AA') THEN
      UPDATE FACTACT SET DF_AC_AV_ASS = :NEW_NUM_FACT WHERE DF_AC_AV_ASS = :ANC_NUM_FACT;
    ELSE IF (DF_TYPE <> 'AV') THEN
      UPDATE FACTACT SET DF_FACT_ASS = :NEW_NUM_FACT WHERE DF_FACT_ASS = :ANC_NUM_FACT;
    IF (DF_TYPE IN ('DV', 'BC')) THEN
      UPDATE LIEN_DEV_FACT SET NUM_DEVIS = :NEW_NUM_FACT WHERE NUM_DEVIS = :ANC_NUM_FACT;
    ELSE
      UPDATE LIEN_DEV_FACT SET NUM_FACT = :NEW_NUM_FACT WHERE NUM_FACT = :ANC_NUM_FACT;
    IF (DF_TYPE = 'DV') THEN
      UPDATE LIEN_DEV_BDC SET NUM_DEVIS = :NEW_NUM_FACT WHERE NUM_DEVIS = :ANC_NUM_FACT;
    ELSE IF (DF_TYPE = 'BC') THEN
      UPDATE LIEN_DEV_BDC SET NUM_BDC = :NEW_NUM_FACT WHERE NUM_BDC = :ANC_NUM_FACT;
  END
  UPDATE DOCUMENTS SET DF_NUM = :NEW_NUM_FACT WHERE DF_NUM = :ANC_NUM_FACT;
END
^

-- A quote or an order goes with its lines, options, interventions and its
-- links to the documents made from it. A number is unique within its kind
-- whatever the year, so the fiscal year given does not narrow the search.
-- Its deposits are never deleted: they are left to the customer's next
-- invoice, as a deposit created for no document is.
CREATE PROCEDURE SUPP_DEVIS (NUM_DEVIS VARCHAR(15), EXERCICE INTEGER)
AS
BEGIN
  DELETE FROM LIGNE_DF WHERE DF_NUM = :NUM_DEVIS AND DF_TYPE IN ('DV', 'BC');
  DELETE FROM FACTOPT WHERE DF_NUM = :NUM_DEVIS AND DF_TYPE IN ('DV', 'BC');
  DELETE FROM INTERVENTIONS WHERE DF_NUM = :NUM_DEVIS AND DF_TYPE IN ('DV', 'BC');
  DELETE FROM LIEN_DEV_FACT WHERE NUM_DEVIS = :NUM_DEVIS;
  DELETE FROM LIEN_DEV_BDC WHERE NUM_DEVIS = :NUM_DEVIS OR NUM_BDC = :NUM_DEVIS;
  UPDATE FACTACT SET DF_FACT_ASS = 'NUM_TEMPO' WHERE DF_FACT_ASS = :NUM_DEVIS;
  DELETE FROM FACTDEV WHERE DF_NUM = :NUM_DEVIS AND DF_TYPE IN ('DV', 'BC');
END
^

SET TERM ; ^
