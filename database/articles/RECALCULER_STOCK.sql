-- The balances of the article written again as the running sum of its movements in the order
-- of their identifiers, under the article's stock lock so that no movement slips in between.
SET TERM ^ ;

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
END^

SET TERM ; ^
