-- What the sales documents add: the kinds of a global or line discount, the
-- member companies of a cooperative that a document may be issued for, and
-- what was refunded on a credit note.

-- A none, M an amount, P a percentage; the labels are those the lists show.
CREATE TABLE REMISE (
  DF_TYPE_REMISE  CHAR(1) NOT NULL,
  DF_REMISE_LIB   VARCHAR(20),
  CONSTRAINT PK_REMISE PRIMARY KEY (DF_TYPE_REMISE)
);

INSERT INTO REMISE (DF_TYPE_REMISE, DF_REMISE_LIB) VALUES ('A', 'Aucune');
INSERT INTO REMISE (DF_TYPE_REMISE, DF_REMISE_LIB) VALUES ('M', 'En €uros');
INSERT INTO REMISE (DF_TYPE_REMISE, DF_REMISE_LIB) VALUES ('P', 'En %');

-- A member company, numbered by the cooperative; documents carry the number,
-- 0 for none, so no member is numbered 0.
CREATE TABLE COOP_ENTREPRISE (
  NUM_ADHERENT    INTEGER NOT NULL,
  ENTREPRISE      VARCHAR(100),
  ADR_ENT         VARCHAR(255),
  CODE_POSTAL     VARCHAR(10),
  COMMUNE         VARCHAR(100),
  SIRET           VARCHAR(14),
  ENT_APE         VARCHAR(10),
  ENT_SIREN       VARCHAR(9),
  DATE_DEBUT_ACT  DATE,
  CONSTRAINT PK_COOP_ENTREPRISE PRIMARY KEY (NUM_ADHERENT),
  CONSTRAINT CK_COOP_ENTREPRISE_NUM CHECK (NUM_ADHERENT > 0)
);

SET TERM ^ ;

-- What was paid back to the customer on a credit note, as positive amounts:
-- the receipts of a refund carry negative amounts. ACOMPTE is kept for the
-- callers that read the settled amounts of every kind through one component.
CREATE PROCEDURE MNT_REGLE_AVOIR (NUM_FACT VARCHAR(15))
RETURNS (MONTANT DOUBLE PRECISION, MONTANT_TVA DOUBLE PRECISION, ACOMPTE INTEGER)
AS
BEGIN
  SELECT -COALESCE(SUM(COALESCE(RC_MONTANT_HT, COALESCE(RC_MONTANT, 0) - COALESCE(RC_MONTANT_TVA, 0))), 0),
         -COALESCE(SUM(COALESCE(RC_MONTANT_TVA, 0)), 0)
  FROM RECETTE WHERE DF_NUM = :NUM_FACT AND TYPE_DF IN ('AV', 'AA')
  INTO :MONTANT, :MONTANT_TVA;
  ACOMPTE = 0;
END
^

SET TERM ; ^
