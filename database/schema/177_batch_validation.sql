-- The batch validation of invoices, one invoice at a time in the caller's
-- transaction: the invoice locked at the date chosen, then its goods taken out
-- of stock as the validation of one invoice takes them, without its questions.
-- The posting of the sale is not theirs.

CREATE EXCEPTION E_VALIDATION_FACTURE 'Facture à valider introuvable';
