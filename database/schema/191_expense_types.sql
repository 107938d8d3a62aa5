-- The expense types: each expense and each schedule is classed by one, and
-- a type may name the expense account it books to. The two shipped types
-- are the system's own (SUPP_POSS 'F'): refunds of customer credit notes
-- are written by the receipts, never typed, so AVOIR is not offered for a
-- new expense; DEBOURS books the disbursements paid for a customer.

CREATE TABLE TYPE_DEPENSE (
  CODE_TYP_DEP    VARCHAR(10) NOT NULL,
  LIB_TYP_DEP     VARCHAR(30),
  SUPP_POSS       CHAR(1) DEFAULT 'T',
  SAISIE_ACHAT    CHAR(1) DEFAULT 'T',
  COMPTE          VARCHAR(10),
  NOM_A_AFFICHER  VARCHAR(100),
  CONSTRAINT PK_TYPE_DEPENSE PRIMARY KEY (CODE_TYP_DEP)
);

INSERT INTO TYPE_DEPENSE (CODE_TYP_DEP, LIB_TYP_DEP, SUPP_POSS, SAISIE_ACHAT, COMPTE, NOM_A_AFFICHER)
  VALUES ('AVOIR', 'Remboursement d''avoir', 'F', 'F', '4110000000', 'Clients');
INSERT INTO TYPE_DEPENSE (CODE_TYP_DEP, LIB_TYP_DEP, SUPP_POSS, SAISIE_ACHAT, COMPTE, NOM_A_AFFICHER)
  VALUES ('DEBOURS', 'Débours', 'F', 'T', '4670000000', 'Débours');
