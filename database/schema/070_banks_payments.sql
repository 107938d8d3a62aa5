-- Treasury accounts, payment modes and the bank fees of each mode.

-- One row per treasury account. The code is typed once and never changes,
-- so the documents and receipts can keep it as their reference.
CREATE TABLE BANQUE (
  RBA_NOM            VARCHAR(20) NOT NULL,
  RBA_LIB            VARCHAR(30),
  BANQUE             VARCHAR(30),
  RBA_BANQUE         VARCHAR(5),
  RBA_GUICHET        VARCHAR(5),
  RBA_COMPTE         VARCHAR(11),
  RBA_CLERIB         VARCHAR(2),
  RBA_DOMICI         VARCHAR(40),
  RBA_IBAN           VARCHAR(27),
  RBA_BIC            VARCHAR(11),
  RBA_TITU           VARCHAR(60),
  RBA_NOM_CONS       VARCHAR(60),
  RBA_ADR1           VARCHAR(38),
  RBA_ADR2           VARCHAR(38),
  RBA_LIEU_DIT       VARCHAR(38),
  RBA_BP             VARCHAR(10),
  RBA_CP             VARCHAR(10),
  RBA_VILLE          VARCHAR(38),
  RBA_PAYS           VARCHAR(30),
  ADR_FORCEE         CHAR(1) DEFAULT 'F',
  RBA_PREF_TEL_FIXE  VARCHAR(5),
  RBA_TEL_FIXE       VARCHAR(10),
  RBA_PREF_FAX_FIXE  VARCHAR(5),
  RBA_FAX_FIXE       VARCHAR(10),
  -- every balance of the account starts from here
  SOLDE_INITIAL      DOUBLE PRECISION DEFAULT 0,
  -- at most one account is the default, the screens keep it so
  RBA_DEFAUT         CHAR(1) DEFAULT 'F',
  CODE_COMPTA        VARCHAR(10),
  JOURNAL            VARCHAR(5) DEFAULT 'BQ',
  CONSTRAINT PK_BANQUE PRIMARY KEY (RBA_NOM)
);

-- Payment modes. CHOIX is the payment term: 0 on receipt, 1 to 3 for 30,
-- 60 or 90 days, 4 for JOURS days. RECETTE tells whether the
-- mode serves purchases (0), receipts (1) or both (2).
CREATE TABLE TYPE_PAIEMENT (
  CODE            VARCHAR(10) NOT NULL,
  LIBELLE         VARCHAR(30),
  PAIEMENT        VARCHAR(20),
  CHOIX           SMALLINT DEFAULT 0,
  JOURS           INTEGER DEFAULT 0,
  FIN_MOIS        CHAR(1) DEFAULT 'F',
  FIN_MOIS_2      CHAR(1) DEFAULT 'F',
  RECETTE         CHAR(1) DEFAULT '2',
  COMM_BANQ       DOUBLE PRECISION,
  COMPTE          VARCHAR(10),
  NOM_A_AFFICHER  VARCHAR(100),
  JOURNAL         VARCHAR(5),
  CONSTRAINT PK_TYPE_PAIEMENT PRIMARY KEY (CODE)
);

-- The fixed bank fee of a payment mode, booked as an expense of the given
-- type. The variable fees by amount interval live in a table of their own.
CREATE TABLE COMMISSION_BQE (
  CODE               VARCHAR(10) NOT NULL,
  COMM_FIXE          CHAR(1),
  COMM_FIXE_MNT      DOUBLE PRECISION,
  -- M an amount in euros, P a percentage
  COMM_FIXE_UNITE    CHAR(1),
  COMM_VARIABLE      CHAR(1),
  FOU_CODE           VARCHAR(7),
  TYPE_DEPENSE_COMM  VARCHAR(10),
  CONSTRAINT PK_COMMISSION_BQE PRIMARY KEY (CODE)
);
