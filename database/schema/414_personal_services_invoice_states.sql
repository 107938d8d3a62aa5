-- What the URSSAF service's answers do to the invoices of a payment
-- request: validated when the service takes the request in, paid when it
-- transfers the money.

CREATE EXCEPTION E_PAIEMENT_URSSAF 'Règlement de la demande de paiement impossible';
