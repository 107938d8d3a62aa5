-- The receipts book walks this index from the period's first day, so that
-- its first rows come without reading the whole period first; the key after
-- the date keeps receipts of one day in a fixed order.
CREATE INDEX IX_RECETTE_DATE_CLE ON RECETTE (RC_DATE, ID_EXERCICE, ID, ORDER_ID);
