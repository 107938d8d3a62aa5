-- The documents list gives its rows newest number first and reads them by
-- packets: these indexes and the procedure below let it read them in that
-- order, so that its first rows come without the engine sorting a year.

-- Quotes and orders of every year, and the documents of one kind and year.
CREATE DESCENDING INDEX IX_FACTDEV_LISTE ON FACTDEV (DF_TYPE, DF_NUM);
CREATE DESCENDING INDEX IX_FACTDEV_LISTE_EXERCICE ON FACTDEV (DF_TYPE, ID_EXERCICE, DF_NUM);
-- The receipts walked in the same order as the documents they pay.
CREATE DESCENDING INDEX IX_RECETTE_LISTE ON RECETTE (DF_NUM);
-- The attached documents are counted for each row of the list.
CREATE INDEX IX_DOCUMENTS_DOCUMENT ON DOCUMENTS (DF_NUM, CLI_CODE);
