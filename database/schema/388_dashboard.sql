-- The figures of the main window's dashboard over a period, bounds included,
-- for every entity or for one. The turnover received is the period's
-- receipts as the receipts book lists them and as the contributions count
-- them (RECETTES_COTISATIONS): receipts on settled invoices, part payments
-- and deposits, receipts without document, less the refunds of credit notes;
-- disbursements, gains and losses left out. The documents awaiting billing or
-- payment are read from their stored totals, so a run reads no lines.

-- The documents of a period are found by their date and their payment date.
CREATE INDEX IX_FACTDEV_DATE ON FACTDEV (DF_DATE);
CREATE INDEX IX_FACTDEV_DATE_REGLEE ON FACTDEV (DF_DATE_REGLEE);
