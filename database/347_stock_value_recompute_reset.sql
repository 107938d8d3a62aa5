-- The value of the stock, the recomputation of an article's running balances and the reset of
-- the stock, for the stock list and the main menu.

SET TERM ^ ;

-- Each stock-managed article is valued at its stock times the average price of its entries,
-- weighted by their quantities; an article whose exits passed its entries counts for nothing.
CREATE OR ALTER PROCEDURE VALEUR_STOCK
RETURNS (VAL_STOCK DOUBLE PRECISION)
AS
BEGIN
  SELECT COALESCE(SUM(IIF(M.STOCK > 0 AND M.QTE_ENTREE > 0, M.STOCK * M.MNT_ENTREE / M.QTE_ENTREE, 0)), 0)
  FROM (
    SELECT S.ART_CODE,
      SUM(IIF(S.TYPE_STOCK = 'Sortie', -1, 1) * COALESCE(S.STOCK_QTE, 0)) AS STOCK,
      SUM(IIF(S.TYPE_STOCK = 'Entree', COALESCE(S.STOCK_QTE, 0), 0)) AS QTE_ENTREE,
      SUM(IIF(S.TYPE_STOCK = 'Entree', COALESCE(S.STOCK_QTE, 0) * COALESCE(S.PRIX_UNIT, 0), 0)) AS MNT_ENTREE
    FROM STOCK S JOIN ARTICLES A ON A.ART_CODE = S.ART_CODE
    WHERE A.ART_GESTION_STOCK = 'T'
    GROUP BY S.ART_CODE) M
  INTO :VAL_STOCK;
END
^

-- The balances of the article written again as the running sum of its movements in the order
-- of their identifiers, under the article's stock lock so that no movement slips in between.
CREATE OR ALTER PROCEDURE RECALCULER_STOCK (ART_CODE VARCHAR(15))
AS
BEGIN
  EXECUTE PROCEDURE VERROUILLER_STOCK (:ART_CODE);
  MERGE INTO STOCK S
  USING (
    SELECT ID, SUM(IIF(TYPE_STOCK = 'Sortie', -1, 1) * COALESCE(STOCK_QTE, 0)) OVER (ORDER BY ID) AS SOLDE
    FROM STOCK WHERE ART_CODE = :ART_CODE) C
  ON S.ID = C.ID
  WHEN MATCHED AND S.SUIVI_STOCK IS DISTINCT FROM C.SOLDE THEN UPDATE SET SUIVI_STOCK = C.SOLDE;
END
^

-- Every movement of every article, in the caller's one transaction.
CREATE OR ALTER PROCEDURE SUPP_STOCK
AS
BEGIN
  DELETE FROM STOCK;
END
^

SET TERM ; ^
