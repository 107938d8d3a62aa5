-- The receipts basis looks for the untaxed sales lines due in a period (codes
-- "00" and "81") among every line of the year: with the code before the due
-- date, it walks only the lines of those codes in the period.
CREATE INDEX IX_TRANSFERT_COMPTA_CODE_ECH ON TRANSFERT_COMPTA (DF_TYPE_TVA, DATE_ECHEANCE);
