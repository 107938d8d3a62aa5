-- A quote (TYPE_DEVIS "DV", the kind a caller naming none deletes) or a
-- customer order ("BC") goes with its lines, options, interventions and its
-- links to the documents made from it. Its deposits are left to the
-- customer's next invoice, as a deposit created for no document is, unless
-- another document still carries that number: a deposit names its document
-- by number alone, so it stays with the one left.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE SUPP_DEVIS (NUM_DEVIS VARCHAR(15), EXERCICE INTEGER, TYPE_DEVIS VARCHAR(2) = 'DV')
AS
BEGIN
  TYPE_DEVIS = COALESCE(TYPE_DEVIS, 'DV');
  IF (TYPE_DEVIS NOT IN ('DV', 'BC')) THEN
    EXCEPTION E_DOCUMENT_INTROUVABLE 'Document introuvable : ' || :NUM_DEVIS || ' (' || :TYPE_DEVIS || ')';
  DELETE FROM LIGNE_DF WHERE DF_NUM = :NUM_DEVIS AND DF_TYPE = :TYPE_DEVIS;
  DELETE FROM FACTOPT WHERE DF_NUM = :NUM_DEVIS AND DF_TYPE = :TYPE_DEVIS;
  DELETE FROM INTERVENTIONS WHERE DF_NUM = :NUM_DEVIS AND DF_TYPE = :TYPE_DEVIS;
  DELETE FROM LIEN_DEV_FACT WHERE NUM_DEVIS = :NUM_DEVIS AND TYPE_DEVIS = :TYPE_DEVIS;
  IF (TYPE_DEVIS = 'DV') THEN
    DELETE FROM LIEN_DEV_BDC WHERE NUM_DEVIS = :NUM_DEVIS;
  ELSE
    DELETE FROM LIEN_DEV_BDC WHERE NUM_BDC = :NUM_DEVIS;
  IF (NOT EXISTS (SELECT 1 FROM FACTDEV WHERE DF_NUM = :NUM_DEVIS AND DF_TYPE <> :TYPE_DEVIS AND DF_TYPE IN ('DV', 'BC', 'FA'))) THEN
    UPDATE FACTACT SET DF_FACT_ASS = 'NUM_TEMPO' WHERE DF_FACT_ASS = :NUM_DEVIS;
  DELETE FROM FACTDEV WHERE DF_NUM = :NUM_DEVIS AND DF_TYPE = :TYPE_DEVIS;
END^

SET TERM ; ^
