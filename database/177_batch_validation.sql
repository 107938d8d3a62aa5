-- The batch validation of invoices, one invoice at a time in the caller's
-- transaction: the invoice locked at the date chosen, then its goods taken out
-- of stock as the validation of one invoice takes them, without its questions.
-- The posting of the sale is not theirs.

CREATE EXCEPTION E_VALIDATION_FACTURE 'Facture à valider introuvable';

SET TERM ^ ;

-- Only a draft invoice is validated: one removed or validated meanwhile, at
-- another workstation or by an earlier run, must neither be counted nor have
-- its goods taken out twice.
CREATE PROCEDURE VALID_FACT_1_FACT (NUM_FACT VARCHAR(15), EXERCICE INTEGER, DF_DATE_VALID TIMESTAMP)
AS
BEGIN
  UPDATE FACTDEV SET DF_VALIDE = 'T', DF_DATE_VALID = :DF_DATE_VALID
  WHERE DF_NUM = :NUM_FACT AND DF_TYPE = 'FA' AND ID_EXERCICE = :EXERCICE AND DF_VALIDE = 'F';
  IF (ROW_COUNT = 0) THEN
    EXCEPTION E_VALIDATION_FACTURE 'La facture N° ' || :NUM_FACT || ' n''est plus à valider';
END
^

-- One movement per line of a stock-managed article, in the order of the
-- lines: out for a quantity sold, in for a quantity returned, at the line's
-- price, with the article's balance after it. The moment is kept to the minute.
CREATE PROCEDURE VALID_FACT_DESTOCK (NUM_FACT VARCHAR(15), EXERCICE INTEGER)
AS
DECLARE VARIABLE ARTICLE VARCHAR(15);
DECLARE VARIABLE QUANTITE DOUBLE PRECISION;
DECLARE VARIABLE PRIX DOUBLE PRECISION;
DECLARE VARIABLE SOLDE DOUBLE PRECISION;
DECLARE VARIABLE MOMENT TIMESTAMP;
BEGIN
  MOMENT = DATEADD(MINUTE, EXTRACT(HOUR FROM CURRENT_TIME) * 60 + EXTRACT(MINUTE FROM CURRENT_TIME), CAST(CURRENT_DATE AS TIMESTAMP));
  FOR SELECT L.ART_CODE, COALESCE(L.ART_QTE, 0), L.ART_PU
      FROM LIGNE_DF L JOIN ARTICLES A ON A.ART_CODE = L.ART_CODE
      WHERE L.DF_NUM = :NUM_FACT AND L.DF_TYPE = 'FA' AND L.ID_EXERCICE = :EXERCICE AND A.ART_GESTION_STOCK = 'T'
      ORDER BY L.DF_NB_LIG, L.DF_LIG
      INTO :ARTICLE, :QUANTITE, :PRIX
  DO
  BEGIN
    SOLDE = NULL;
    SELECT FIRST 1 SUIVI_STOCK FROM STOCK WHERE ART_CODE = :ARTICLE ORDER BY ID DESC INTO :SOLDE;
    SOLDE = COALESCE(SOLDE, 0) - QUANTITE;
    INSERT INTO STOCK (ART_CODE, TYPE_STOCK, STOCK_QTE, PRIX_UNIT, DF_NUM, DATE_MAJ, TYPE_MAJ, SUIVI_STOCK)
    VALUES (:ARTICLE, IIF(:QUANTITE < 0, 'Entree', 'Sortie'), ABS(:QUANTITE), :PRIX, :NUM_FACT, :MOMENT, 'Facture', :SOLDE);
  END
END
^

SET TERM ; ^
