-- The rows the postings read besides the sales and the receipts: the lines
-- of an expense, the transfers between treasury accounts and the manual
-- journal entries, and the links of an entry to the expense or the manual
-- entry it was posted from. Every identifier is 32-bit, whatever the width
-- of the older tables they point to, so that no number outgrows its column.

-- The lines of an expense, one per account and VAT code; (ID_EXERCICE, ID)
-- is the ACHAT row's key, whose ORDER_ID is 1. TAUX_RECUP_TVA is the
-- percentage of the VAT recovered when RECUP_TVA is T.
CREATE TABLE ACHAT_DETAIL (
  ID_EXERCICE     INTEGER NOT NULL,
  ID              INTEGER NOT NULL,
  ORDER_ID        INTEGER NOT NULL,
  COMPTE          VARCHAR(10),
  MONTANT_HT      DOUBLE PRECISION,
  DF_TYPE_TVA     VARCHAR(2),
  MONTANT_TVA     DOUBLE PRECISION,
  MONTANT_TTC     DOUBLE PRECISION,
  RECUP_TVA       CHAR(1),
  TAUX_RECUP_TVA  DOUBLE PRECISION,
  CONSTRAINT PK_ACHAT_DETAIL PRIMARY KEY (ID_EXERCICE, ID, ORDER_ID)
);

-- Money moved from one treasury account (RBA_NOM_DEB, which it leaves) to
-- another (RBA_NOM_CRED). ID_ECRITURE is the accounting entry the posting
-- wrote for it, in the same fiscal year.
CREATE TABLE VIREMENT (
  ID_VIREMENT       INTEGER NOT NULL,
  ID_EXERCICE       INTEGER NOT NULL,
  DATE_VIR          TIMESTAMP,
  RBA_NOM_DEB       VARCHAR(20),
  RBA_NOM_CRED      VARCHAR(20),
  VIR_MONTANT       DOUBLE PRECISION,
  VIR_NATURE        VARCHAR(60),
  TRANSFERT_COMPTA  CHAR(1) DEFAULT 'F',
  ID_ECRITURE       INTEGER,
  CONSTRAINT PK_VIREMENT PRIMARY KEY (ID_VIREMENT, ID_EXERCICE)
);

-- A manual journal entry; CONTREPASSEE other than F once it is reversed.
CREATE TABLE ECRITURE_JOURNAL (
  ID_EXERCICE   INTEGER NOT NULL,
  ID            INTEGER NOT NULL,
  NUM_PIECE     VARCHAR(10),
  REFERENCE     VARCHAR(100),
  JOURNAL       VARCHAR(5),
  DATE_PIECE    TIMESTAMP,
  CONTREPASSEE  CHAR(1) DEFAULT 'F',
  CONSTRAINT PK_ECRITURE_JOURNAL PRIMARY KEY (ID_EXERCICE, ID)
);

-- Its lines, the amounts before VAT when the line has a VAT code; the
-- posting sets TRANSFERT_COMPTA, which every write of a line brings back
-- to F.
CREATE TABLE ECRITURES_DETAIL (
  ID_EXERCICE       INTEGER NOT NULL,
  ID                INTEGER NOT NULL,
  ORDER_ID          INTEGER NOT NULL,
  COMPTE            VARCHAR(10),
  REFERENCE         VARCHAR(100),
  DEBIT             DOUBLE PRECISION,
  CREDIT            DOUBLE PRECISION,
  DF_TYPE_TVA       VARCHAR(2),
  TRANSFERT_COMPTA  CHAR(1) DEFAULT 'F',
  DATE_ECHEANCE     TIMESTAMP,
  MODE_PAI          VARCHAR(10),
  CONSTRAINT PK_ECRITURES_DETAIL PRIMARY KEY (ID_EXERCICE, ID, ORDER_ID)
);

-- The VAT of a line of a manual entry, ORDER_ID being that line's, on the
-- same side as the line.
CREATE TABLE ECRITURES_DETAIL_TVA (
  ID_EXERCICE       INTEGER NOT NULL,
  ID                INTEGER NOT NULL,
  ORDER_ID          INTEGER NOT NULL,
  COMPTE            VARCHAR(10),
  REFERENCE         VARCHAR(100),
  DEBIT             DOUBLE PRECISION,
  CREDIT            DOUBLE PRECISION,
  TRANSFERT_COMPTA  CHAR(1) DEFAULT 'F',
  CONSTRAINT PK_ECRITURES_DETAIL_TVA PRIMARY KEY (ID_EXERCICE, ID, ORDER_ID)
);

-- The accounting entry ID_COMPTA of an expense (ID_EXERCICE, ID, ORDER_ID);
-- both belong to the same fiscal year. The ledger reads it by entry.
CREATE TABLE LIEN_ACHAT_ECR_COMPTA (
  ID_EXERCICE  INTEGER NOT NULL,
  ID           INTEGER NOT NULL,
  ORDER_ID     INTEGER NOT NULL,
  ID_COMPTA    INTEGER NOT NULL,
  CONSTRAINT PK_LIEN_ACHAT_ECR_COMPTA PRIMARY KEY (ID_EXERCICE, ID, ORDER_ID)
);

CREATE INDEX IX_LIEN_ACHAT_ECR_COMPTA_ECR ON LIEN_ACHAT_ECR_COMPTA (ID_EXERCICE, ID_COMPTA);

-- The accounting entry ID_COMPTA of a manual entry (ID_EXERCICE, ID): a
-- manual entry changed after its posting is posted again over it.
CREATE TABLE LIEN_ECRITURE_ECR_COMPTA (
  ID_EXERCICE  INTEGER NOT NULL,
  ID           INTEGER NOT NULL,
  ID_COMPTA    INTEGER NOT NULL,
  CONSTRAINT PK_LIEN_ECRITURE_ECR_COMPTA PRIMARY KEY (ID_EXERCICE, ID)
);
