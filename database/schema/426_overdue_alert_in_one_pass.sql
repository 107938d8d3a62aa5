-- The overdue-documents alert at the company's opening: the unpaid invoices
-- and the open quotes due before the day given, each with its amounts, what
-- was received on it, what its credit notes refunded and its latest reminder,
-- in one statement instead of four calls per document. The index lets the
-- opening read only the unpaid documents due by then.

CREATE INDEX IX_FACTDEV_ECHEANCE ON FACTDEV (DF_REGLEE, DF_TYPE, DF_DATE_ECHEANCE);
