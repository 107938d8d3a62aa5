-- The supplier's phones (one row per supplier) and contacts, the supplier
-- numbering and the check that a supplier may be deleted.

CREATE TABLE FOU_TEL (
  FOU_CODE       VARCHAR(7) NOT NULL,
  FOU_PREF_TEL   VARCHAR(5),
  FOU_TEL_FIXE   VARCHAR(10),
  FOU_PREF_FAX   VARCHAR(5),
  FOU_FAX        VARCHAR(10),
  FOU_PORT       VARCHAR(10),
  FOU_PREF_PORT  VARCHAR(5),
  CONSTRAINT PK_FOU_TEL PRIMARY KEY (FOU_CODE)
);

-- FOU_CIVILITE 0 "Mle", 1 "Mme", 2 "M.", -1 none; ENVOI_BDC T when the
-- contact receives the supplier orders sent by mail. The card writes a
-- contact back by the supplier and the name: two contacts of one supplier
-- cannot share a name.
CREATE TABLE CONTACT_FOURNISSEUR (
  FOU_CODE           VARCHAR(7) NOT NULL,
  FOU_INTERLOCUTEUR  VARCHAR(50) NOT NULL,
  FOU_FONCTION       VARCHAR(50),
  FOU_MAIL           VARCHAR(100),
  FOU_TEL            VARCHAR(10),
  FOU_FAX            VARCHAR(10),
  FOU_PORT           VARCHAR(10),
  FOU_PREF_TEL       VARCHAR(5),
  FOU_PREF_PORT      VARCHAR(5),
  FOU_CIVILITE       SMALLINT DEFAULT -1,
  ENVOI_BDC          CHAR(1) DEFAULT 'F',
  CONSTRAINT PK_CONTACT_FOURNISSEUR PRIMARY KEY (FOU_CODE, FOU_INTERLOCUTEUR)
);

CREATE SEQUENCE GEN_NUM_FOUR;
