-- Customers: legal categories, the customer row and the satellites that the
-- shared queries read (delivery and billing addresses, contacts, the note).
-- Satellite rows are keyed by the customer code and written with it in one
-- transaction, so the database enforces no link between them.

-- Legal categories. PP, the private person, is tested by the program and
-- ships locked, the company forms ship deletable. CIV_PRO 0 means subject to
-- the flat late-payment indemnity, 1 not subject.
CREATE TABLE CIVILITES (
  CODE_CIV   VARCHAR(5) NOT NULL,
  LIB_CIV    VARCHAR(50),
  CIV_PRO    SMALLINT DEFAULT 0,
  SUPP_POSS  CHAR(1) DEFAULT 'T',
  CONSTRAINT PK_CIVILITES PRIMARY KEY (CODE_CIV)
);

INSERT INTO CIVILITES (CODE_CIV, LIB_CIV, CIV_PRO, SUPP_POSS) VALUES ('PP', 'Personne physique', 1, 'F');
INSERT INTO CIVILITES (CODE_CIV, LIB_CIV, CIV_PRO, SUPP_POSS) VALUES ('EI', 'Entreprise individuelle', 0, 'T');
INSERT INTO CIVILITES (CODE_CIV, LIB_CIV, CIV_PRO, SUPP_POSS) VALUES ('EURL', 'Entreprise unipersonnelle à responsabilité limitée', 0, 'T');
INSERT INTO CIVILITES (CODE_CIV, LIB_CIV, CIV_PRO, SUPP_POSS) VALUES ('SARL', 'Société à responsabilité limitée', 0, 'T');
INSERT INTO CIVILITES (CODE_CIV, LIB_CIV, CIV_PRO, SUPP_POSS) VALUES ('SAS', 'Société par actions simplifiée', 0, 'T');
INSERT INTO CIVILITES (CODE_CIV, LIB_CIV, CIV_PRO, SUPP_POSS) VALUES ('SASU', 'Société par actions simplifiée unipersonnelle', 0, 'T');
INSERT INTO CIVILITES (CODE_CIV, LIB_CIV, CIV_PRO, SUPP_POSS) VALUES ('SA', 'Société anonyme', 0, 'T');
INSERT INTO CIVILITES (CODE_CIV, LIB_CIV, CIV_PRO, SUPP_POSS) VALUES ('SNC', 'Société en nom collectif', 0, 'T');
INSERT INTO CIVILITES (CODE_CIV, LIB_CIV, CIV_PRO, SUPP_POSS) VALUES ('SCI', 'Société civile immobilière', 0, 'T');
INSERT INTO CIVILITES (CODE_CIV, LIB_CIV, CIV_PRO, SUPP_POSS) VALUES ('ASSO', 'Association', 0, 'T');
INSERT INTO CIVILITES (CODE_CIV, LIB_CIV, CIV_PRO, SUPP_POSS) VALUES ('ADM', 'Administration, collectivité', 0, 'T');

-- One row per customer. CLI_ADR_F and CLI_ADR_FACT are 1 when the customer
-- has its own delivery, respectively billing, address. CIVILITE 0 none,
-- 1 Mle, 2 Mme, 3 M.
CREATE TABLE CLIENT (
  CLI_CODE          VARCHAR(7) NOT NULL,
  COD_CIV           VARCHAR(5),
  CLI_RAISOC        VARCHAR(60),
  CLI_ACTIVITE      VARCHAR(60),
  CLI_SITE_WEB      VARCHAR(40),
  CLI_REMISE        DOUBLE PRECISION DEFAULT 0,
  CLI_ADR_F         SMALLINT DEFAULT 0,
  DF_TYPE_PAIEMENT  VARCHAR(20),
  CIVILITE          INTEGER DEFAULT 0,
  CODE_PROSPECT     VARCHAR(30),
  ACTIF             CHAR(1) DEFAULT 'T',
  SIRET             VARCHAR(14),
  NUM_TVA_INTRA     VARCHAR(20),
  CLI_ADR_FACT      SMALLINT DEFAULT 0,
  CONSTRAINT PK_CLIENT PRIMARY KEY (CLI_CODE)
);

-- Customers are counted per prospect origin.
CREATE INDEX IX_CLIENT_PROSPECT ON CLIENT (CODE_PROSPECT);

-- Delivery address, one row per customer. Distance and travel time stay at
-- their defaults until the road computation has run.
CREATE TABLE CLI_ADR (
  CLI_CODE          VARCHAR(7) NOT NULL,
  CLI_ADR1          VARCHAR(38),
  CLI_ADR2          VARCHAR(38),
  CLI_LIEU_DIT      VARCHAR(38),
  CLI_BP            VARCHAR(15),
  CLI_CP            VARCHAR(10),
  CLI_VILLE         VARCHAR(54),
  CLI_PAYS          VARCHAR(54) DEFAULT 'France',
  CLI_LAT           VARCHAR(20) DEFAULT '0',
  CLI_LONG          VARCHAR(20) DEFAULT '0',
  CLI_KMS           DOUBLE PRECISION DEFAULT 0,
  CLI_TEMPS_TRAJET  VARCHAR(40) DEFAULT 'Non calculé',
  CODE_CANTON       SMALLINT DEFAULT 0,
  ADR_INCONNUE      CHAR(1) DEFAULT 'F',
  ADR_FORCEE        CHAR(1) DEFAULT 'F',
  CONSTRAINT PK_CLI_ADR PRIMARY KEY (CLI_CODE)
);

-- Billing address, one row per customer.
CREATE TABLE CLI_ADR_FACT (
  CLI_CODE           VARCHAR(7) NOT NULL,
  CLI_ADR1_FACT      VARCHAR(38),
  CLI_ADR2_FACT      VARCHAR(38),
  CLI_LIEU_DIT_FACT  VARCHAR(38),
  CLI_BP_FACT        VARCHAR(15),
  CLI_CP_FACT        VARCHAR(10),
  CLI_VILLE_FACT     VARCHAR(54),
  CLI_PAYS_FACT      VARCHAR(54),
  ADR_INCONNUE       CHAR(1) DEFAULT 'F',
  ADR_FORCEE         CHAR(1) DEFAULT 'F',
  CONSTRAINT PK_CLI_ADR_FACT PRIMARY KEY (CLI_CODE)
);

-- Contacts of a customer, known by their name: renaming one changes its key.
-- CLI_CIVILITE 0 Mle, 1 Mme, 2 M., -1 not chosen. The fax number goes with
-- the fixed-line prefix.
CREATE TABLE CONTACT_CLIENT (
  CLI_CODE           VARCHAR(7) NOT NULL,
  CLI_INTERLOCUTEUR  VARCHAR(50) NOT NULL,
  CLI_FONCTION       VARCHAR(50),
  CLI_MAIL           VARCHAR(100),
  CLI_PREF_TEL       VARCHAR(5),
  CLI_TEL            VARCHAR(10),
  CLI_FAX            VARCHAR(10),
  CLI_PREF_PORT      VARCHAR(5),
  CLI_PORT           VARCHAR(10),
  CLI_CIVILITE       SMALLINT DEFAULT -1,
  ENVOI_FACT         CHAR(1) DEFAULT 'F',
  CONSTRAINT PK_CONTACT_CLIENT PRIMARY KEY (CLI_CODE, CLI_INTERLOCUTEUR)
);

-- Incoming mail is matched to a customer by the address of a contact.
CREATE INDEX IX_CONTACT_CLIENT_MAIL ON CONTACT_CLIENT (CLI_MAIL);

-- The one note of a customer, the key keeps it to one. The memo is in the
-- format of the rich-text editor.
CREATE TABLE CLI_NOTES (
  CLI_CODE                VARCHAR(7) NOT NULL,
  STATUS                  SMALLINT DEFAULT 0,
  PRIORITE                SMALLINT DEFAULT 0,
  CLI_COMMENTAIRE         BLOB SUB_TYPE TEXT,
  CLI_NOTE_RAPPEL         CHAR(1) DEFAULT 'F',
  CLI_NOTE_DATE_ECHEANCE  TIMESTAMP,
  CLI_NOTE_DATE_CREAT     TIMESTAMP,
  CLI_NOTE_DATE_MOD       TIMESTAMP,
  CONSTRAINT PK_CLI_NOTES PRIMARY KEY (CLI_CODE)
);

-- The start-up reminder counts the notes falling due.
CREATE INDEX IX_CLI_NOTES_ECHEANCE ON CLI_NOTES (CLI_NOTE_DATE_ECHEANCE);
