-- The invoices of a period, newest first, are read from this index however many years the
-- table holds.
CREATE DESCENDING INDEX IX_FACTDEV_PERIODE ON FACTDEV (DF_TYPE, DF_DATE);
