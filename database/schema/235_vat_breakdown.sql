-- The VAT breakdown of a sales document by VAT code, one rule for the
-- screen, the print, the stored totals and the posting: the VAT of each
-- code is rounded once, half away from zero, to the cent; the document's
-- VAT is the sum of the codes' rounded VAT, and its total including VAT its
-- amount excluding VAT plus that sum.

-- The documents not posted yet take their totals by the new rule at the
-- next refresh; a posted one keeps those of its entry.
INSERT INTO FACTDEV_A_CALCULER (ID, DF_NUM, DF_TYPE, ID_TRANSACTION)
SELECT NEXT VALUE FOR GEN_FACTDEV_A_CALCULER, DF_NUM, DF_TYPE, 0 FROM FACTDEV
WHERE DF_TYPE <> 'AA' AND COALESCE(TRANSFERT_COMPTA, 'F') <> 'T';
