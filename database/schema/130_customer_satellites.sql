-- The rest of a customer's record: head-office address, phones, the
-- personal-services data shared with the add-on, follow-ups, prospect
-- origins, and the INSEE references that the personal-services checks read.
-- Like the other satellites, rows are keyed by the customer code and written
-- with the customer row in one transaction.

-- Head-office address, the same layout as the delivery address. A new row
-- leaves its country, coordinates and canton unknown.
CREATE TABLE CLI_ADR_SIEGE (
  CLI_CODE          VARCHAR(7) NOT NULL,
  CLI_ADR1          VARCHAR(38),
  CLI_ADR2          VARCHAR(38),
  CLI_LIEU_DIT      VARCHAR(38),
  CLI_BP            VARCHAR(15),
  CLI_CP            VARCHAR(10),
  CLI_VILLE         VARCHAR(54),
  CLI_PAYS          VARCHAR(54),
  CLI_LAT           VARCHAR(20),
  CLI_LONG          VARCHAR(20),
  CLI_KMS           DOUBLE PRECISION DEFAULT 0,
  CLI_TEMPS_TRAJET  VARCHAR(40),
  CODE_CANTON       SMALLINT,
  ADR_INCONNUE      CHAR(1) DEFAULT 'F',
  ADR_FORCEE        CHAR(1) DEFAULT 'F',
  CONSTRAINT PK_CLI_ADR_SIEGE PRIMARY KEY (CLI_CODE)
);

-- Phones: an international prefix ("+33") and the number without the
-- national leading 0.
CREATE TABLE CLI_TEL (
  CLI_CODE       VARCHAR(7) NOT NULL,
  CLI_PREF_TEL   VARCHAR(5),
  CLI_TEL_FIXE   VARCHAR(10),
  CLI_PREF_FAX   VARCHAR(5),
  CLI_FAX        VARCHAR(10),
  CLI_PREF_PORT  VARCHAR(5),
  CLI_PORT       VARCHAR(10),
  CONSTRAINT PK_CLI_TEL PRIMARY KEY (CLI_CODE)
);

-- A new customer is warned about another one with the same number.
CREATE INDEX IX_CLI_TEL_FIXE ON CLI_TEL (CLI_TEL_FIXE);
CREATE INDEX IX_CLI_TEL_FAX ON CLI_TEL (CLI_FAX);
CREATE INDEX IX_CLI_TEL_PORT ON CLI_TEL (CLI_PORT);

-- Personal-services identity of a customer, as the URSSAF immediate-advance
-- registration needs it. CIVILITE 1 Monsieur, 2 Madame, -1 not chosen.
-- STATUT_DP is "OK" once registered, "KO" when refused.
CREATE TABLE CLI_SAP (
  CLI_CODE                 VARCHAR(7) NOT NULL,
  ID_CLIENT_URSSAF         VARCHAR(50),
  CIVILITE                 SMALLINT DEFAULT -1,
  NOMNAISSANCE             VARCHAR(80),
  NOMUSAGE                 VARCHAR(80),
  PRENOMS                  VARCHAR(80),
  DATENAISSANCE            TIMESTAMP,
  CODEPAYSNAISSANCE        VARCHAR(5) DEFAULT '99100',
  DEPARTEMENTNAISSANCE     VARCHAR(3),
  CODECOMMUNENAISSANCE     VARCHAR(3),
  LIBELLECOMMUNENAISSANCE  VARCHAR(50),
  TELEPHONEPORTABLE        VARCHAR(12),
  ADRESSEMAIL              VARCHAR(100),
  NUMEROVOIE               VARCHAR(20),
  LETTREVOIE               VARCHAR(1),
  CODETYPEVOIE             VARCHAR(4),
  LIBELLEVOIE              VARCHAR(28),
  COMPLEMENT               VARCHAR(38),
  LIEUDIT                  VARCHAR(38),
  LIBELLECOMMUNE           VARCHAR(50),
  CODECOMMUNE              VARCHAR(5),
  CODEPOSTAL               VARCHAR(5),
  CODEPAYS                 VARCHAR(5),
  ACTIF                    CHAR(1) DEFAULT 'F',
  LIBPAYSNAISSANCE         VARCHAR(50) DEFAULT 'FRANCE',
  FORCER_CP                CHAR(1) DEFAULT 'F',
  STATUT_DP                VARCHAR(2),
  STATUT_CODE_DP           VARCHAR(20),
  STATUT_MESSAGE_DP        VARCHAR(230),
  DATE_DP                  TIMESTAMP,
  CONSTRAINT PK_CLI_SAP PRIMARY KEY (CLI_CODE)
);

-- The add-on finds a client by the identifier the service gave it.
CREATE INDEX IX_CLI_SAP_URSSAF ON CLI_SAP (ID_CLIENT_URSSAF);

-- Follow-ups of a customer. The identifier grows with every follow-up ever
-- written, hence a 32-bit key drawn by the database on insert.
CREATE TABLE CLI_SUIV (
  ID                   INTEGER NOT NULL,
  CLI_CODE             VARCHAR(7) NOT NULL,
  CLI_TYPE_SUIVI       SMALLINT,
  CLI_RESUME           VARCHAR(60),
  CLI_COMMENTAIRE      BLOB SUB_TYPE TEXT,
  STATUS               SMALLINT,
  CLI_SUIV_DATE_CREAT  TIMESTAMP,
  CLI_SUIV_DATE_MOD    TIMESTAMP,
  CLI_SUIV_TPS_PASSE   VARCHAR(5),
  CLI_SUIV_FACT        VARCHAR(5) DEFAULT 'F',
  CLI_SUIV_DF_NUM      VARCHAR(15),
  CLI_SUIV_TPS_UNIT    VARCHAR(7),
  CONSTRAINT PK_CLI_SUIV PRIMARY KEY (ID)
);

CREATE INDEX IX_CLI_SUIV_CLIENT ON CLI_SUIV (CLI_CODE);

CREATE SEQUENCE GEN_CLI_SUIV_ID;

-- Origins of customers (campaign, fair, recommendation); customers refer to
-- one by its label. The three figures are computed by the database.
CREATE TABLE PROSPECT (
  LIBELLE          VARCHAR(20) NOT NULL,
  CLIENT_ASSOCIES  SMALLINT DEFAULT 0,
  MONTANT          DOUBLE PRECISION DEFAULT 0,
  CLIENT_FACTURES  SMALLINT DEFAULT 0,
  CONSTRAINT PK_PROSPECT PRIMARY KEY (LIBELLE)
);

-- INSEE countries of birth. SAISIE_COMMUNE is "T" when a birth commune must
-- be given as well. France ships, being the default country of birth.
CREATE TABLE SAP_PAYS_INSEE (
  COG             VARCHAR(5) NOT NULL,
  LIB_COG         VARCHAR(50) NOT NULL,
  SAISIE_COMMUNE  CHAR(1) DEFAULT 'F',
  CONSTRAINT PK_SAP_PAYS_INSEE PRIMARY KEY (COG)
);

-- The birth country is typed and looked up by its exact name.
CREATE INDEX IX_SAP_PAYS_INSEE_LIB ON SAP_PAYS_INSEE (LIB_COG);

INSERT INTO SAP_PAYS_INSEE (COG, LIB_COG, SAISIE_COMMUNE) VALUES ('99100', 'FRANCE', 'T');

-- Countries of birth in the order the personal-services page offers them.
CREATE TABLE SAP_REF_PAYS_NAISS (
  CODE_INSEE       VARCHAR(5) NOT NULL,
  LIBELLE          VARCHAR(30),
  CODE_INTERNE     VARCHAR(6),
  ORDRE_AFFICHAGE  SMALLINT,
  CONSTRAINT PK_SAP_REF_PAYS_NAISS PRIMARY KEY (CODE_INSEE)
);

-- INSEE communes of birth: CODE is the commune's INSEE code, CODE_COMMUNE its
-- number within the department.
CREATE TABLE SAP_COMMUNE (
  CODE              VARCHAR(5) NOT NULL,
  LIBELLE_COMMUNE   VARCHAR(64),
  CODE_DEPARTEMENT  VARCHAR(2),
  CODE_COMMUNE      VARCHAR(3),
  CONSTRAINT PK_SAP_COMMUNE PRIMARY KEY (CODE)
);

CREATE INDEX IX_SAP_COMMUNE_LIBELLE ON SAP_COMMUNE (LIBELLE_COMMUNE);

-- Street-number letters of the service: bis, ter, quater, quinquies.
CREATE TABLE SAP_LETTRE_VOIE (
  CODE     VARCHAR(1) NOT NULL,
  LIBELLE  VARCHAR(20),
  CONSTRAINT PK_SAP_LETTRE_VOIE PRIMARY KEY (CODE)
);

INSERT INTO SAP_LETTRE_VOIE (CODE, LIBELLE) VALUES ('B', 'Bis');
INSERT INTO SAP_LETTRE_VOIE (CODE, LIBELLE) VALUES ('T', 'Ter');
INSERT INTO SAP_LETTRE_VOIE (CODE, LIBELLE) VALUES ('Q', 'Quater');
INSERT INTO SAP_LETTRE_VOIE (CODE, LIBELLE) VALUES ('C', 'Quinquies');

-- Street types of the service.
CREATE TABLE SAP_REF_CODE_VOIES (
  CODE     VARCHAR(3) NOT NULL,
  LIBELLE  VARCHAR(15),
  CONSTRAINT PK_SAP_REF_CODE_VOIES PRIMARY KEY (CODE)
);
