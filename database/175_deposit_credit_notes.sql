-- The credit note that cancels a deposit invoice not paid: the credit note of
-- the whole deposit that AVOIR_FACT_AC writes, then the deposit flagged
-- cancelled. A paid deposit is refunded by AVOIR_FACT_AC alone. Runs in the
-- caller's transaction.

SET TERM ^ ;

CREATE PROCEDURE AVOIR_FACT_AA (NUM_FACT VARCHAR(15), NUM_AVOIR VARCHAR(15), EXERCICE INTEGER, DATE_FACT TIMESTAMP)
AS
BEGIN
  EXECUTE PROCEDURE AVOIR_FACT_AC(:NUM_FACT, :NUM_AVOIR, :EXERCICE, :DATE_FACT);
  UPDATE FACTACT SET DF_ANNULEE = 'T' WHERE DF_NUM = :NUM_FACT;
END
^

SET TERM ; ^
