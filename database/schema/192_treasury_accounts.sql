-- The bank names, and whether a treasury account may be deleted.

-- The bank names offered in the account entry and, as the drawers' banks,
-- on the cheque remittance slips. Stored in upper case.
CREATE TABLE LISTE_BANQUE (
  BANQUE  VARCHAR(30) NOT NULL,
  CONSTRAINT PK_LISTE_BANQUE PRIMARY KEY (BANQUE)
);
