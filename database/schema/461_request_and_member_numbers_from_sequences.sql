-- A new payment request and a new member of a cooperative take their
-- number from a sequence, not from the highest stored one plus one: two
-- workstations creating at once read the same highest number, and the
-- second one's rows were refused. A sequence behind the stored numbers
-- (rows copied by the older edition's import) is moved past them first.

CREATE SEQUENCE GEN_SAP_DDE_PAIEMENT_ID;
CREATE SEQUENCE GEN_COOP_ENTREPRISE_NUM;
