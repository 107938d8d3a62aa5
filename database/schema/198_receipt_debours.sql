-- A receipt entered by hand settles no document, so it is no disbursement:
-- the receipts book's "Hors débours" lists only the rows flagged F.
ALTER TABLE RECETTE ALTER COLUMN DF_DEBOURS SET DEFAULT 'F';

--@routines
UPDATE RECETTE SET DF_DEBOURS = 'F' WHERE DF_DEBOURS IS NULL;
