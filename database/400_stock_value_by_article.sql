-- The value of the stock read article by article: each article's movements are found through
-- its index, instead of every movement of the table walked in the order of the articles.

SET TERM ^ ;

-- Each stock-managed article is valued at its stock times the average price of its entries,
-- weighted by their quantities; an article whose exits passed its entries counts for nothing.
CREATE OR ALTER PROCEDURE VALEUR_STOCK
RETURNS (VAL_STOCK DOUBLE PRECISION)
AS
DECLARE VARIABLE ARTICLE VARCHAR(15);
DECLARE VARIABLE STOCK DOUBLE PRECISION;
DECLARE VARIABLE QTE_ENTREE DOUBLE PRECISION;
DECLARE VARIABLE MNT_ENTREE DOUBLE PRECISION;
BEGIN
  VAL_STOCK = 0;
  FOR SELECT ART_CODE FROM ARTICLES WHERE ART_GESTION_STOCK = 'T' ORDER BY ART_CODE INTO :ARTICLE
  DO
  BEGIN
    SELECT SUM(IIF(TYPE_STOCK = 'Sortie', -1, 1) * COALESCE(STOCK_QTE, 0)),
      SUM(IIF(TYPE_STOCK = 'Entree', COALESCE(STOCK_QTE, 0), 0)),
      SUM(IIF(TYPE_STOCK = 'Entree', COALESCE(STOCK_QTE, 0) * COALESCE(PRIX_UNIT, 0), 0))
    FROM STOCK WHERE ART_CODE = :ARTICLE
    INTO :STOCK, :QTE_ENTREE, :MNT_ENTREE;
    IF (STOCK > 0 AND QTE_ENTREE > 0) THEN
      VAL_STOCK = VAL_STOCK + STOCK * MNT_ENTREE / QTE_ENTREE;
  END
END
^

SET TERM ; ^
