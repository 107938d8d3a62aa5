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
