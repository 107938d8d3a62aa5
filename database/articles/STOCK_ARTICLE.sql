-- VAL_STOCK is the balance of the article's latest movement, 0 without one;
-- VAL_STOCK_VIRTUEL the quantities of its planned outgoings: the lines of
-- accepted quotes and orders not yet invoiced (a quote turned into an order
-- counts through the order only) and of the invoices still in draft, none
-- of them cancelled.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE STOCK_ARTICLE (ART_CODE VARCHAR(15))
RETURNS (VAL_STOCK DOUBLE PRECISION, VAL_STOCK_VIRTUEL DOUBLE PRECISION)
AS
BEGIN
  VAL_STOCK = NULL;
  SELECT FIRST 1 S.SUIVI_STOCK FROM STOCK S
  WHERE S.ART_CODE = :ART_CODE
  ORDER BY S.ART_CODE DESC, S.ID DESC
  INTO :VAL_STOCK;
  VAL_STOCK = COALESCE(VAL_STOCK, 0);
  SELECT COALESCE(SUM(L.ART_QTE), 0) FROM LIGNE_DF L
  JOIN FACTDEV F ON F.DF_NUM = L.DF_NUM AND F.DF_TYPE = L.DF_TYPE
  WHERE L.ART_CODE = :ART_CODE
    AND COALESCE(F.DF_ANNULEE, 'F') <> 'T'
    AND ((F.DF_TYPE IN ('DV', 'BC') AND F.DF_VALIDE = 'T' AND COALESCE(F.DF_DEV_FACT, 'F') <> 'T'
          AND (F.DF_TYPE = 'BC' OR COALESCE(F.DF_DEV_BDC, 'F') <> 'T'))
      OR (F.DF_TYPE = 'FA' AND COALESCE(F.DF_VALIDE, 'F') <> 'T'))
  INTO :VAL_STOCK_VIRTUEL;
END^

SET TERM ; ^
