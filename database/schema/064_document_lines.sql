-- What hangs off a sales document: its lines, its options row, the links
-- from a quote or order to the documents made from it, and the credit-note
-- balances of the customers. Documents are deleted by procedures that remove
-- these rows too, so no link is enforced here.

-- One row per line. The fiscal year is stored but is not part of the key,
-- a number and kind being unique across years. DF_LIG and DF_NB_LIG run
-- from 1 without gaps once the document is saved. Prices and amounts are
-- kept unrounded.
CREATE TABLE LIGNE_DF (
  DF_NUM               VARCHAR(15) NOT NULL,
  DF_TYPE              VARCHAR(2) NOT NULL,
  DF_LIG               SMALLINT NOT NULL,
  ID_EXERCICE          SMALLINT,
  DF_NB_LIG            INTEGER,
  ART_CODE             VARCHAR(15),
  ART_DESIGNATION      BLOB SUB_TYPE TEXT,
  ART_DESIGNATION_TXT  BLOB SUB_TYPE TEXT,
  ART_LIBCOURT         VARCHAR(100),
  ART_LIEN_WEB         VARCHAR(255),
  TYPE_ART             VARCHAR(8),
  UNITE                VARCHAR(7),
  -- 0 when no tariff of the article gave the price
  TAR_ID               SMALLINT DEFAULT 0,
  ART_QTE              DOUBLE PRECISION,
  ART_PU               DOUBLE PRECISION,
  ART_PU_HT            DOUBLE PRECISION,
  DF_MNT_LIG           DOUBLE PRECISION,
  DF_MNT_LIG_HT        DOUBLE PRECISION,
  -- A none, M amount, P percentage
  DF_TYPE_REMISE       CHAR(1),
  DF_REMISE            DOUBLE PRECISION,
  DF_TYPE_TVA          VARCHAR(2),
  CODE_COMPTA          VARCHAR(10),
  COMPTE_TVA           VARCHAR(10),
  CODE_EP              VARCHAR(15),
  MNT_EP               DOUBLE PRECISION,
  MNT_A_ZERO           CHAR(1),
  SERV_PERS            CHAR(1),
  CODE_NATURE          VARCHAR(3),
  CODE_ACTIVITE        VARCHAR(7),
  -- M monthly billing over a period, D otherwise
  SP_TYPE_FACT         CHAR(1),
  DF_SAUT_LG           CHAR(1) DEFAULT 'F',
  CONSTRAINT PK_LIGNE_DF PRIMARY KEY (DF_NUM, DF_TYPE, DF_LIG)
);

-- Lines are read by document and fiscal year, and summed per article.
CREATE INDEX IX_LIGNE_DF_EXERCICE ON LIGNE_DF (ID_EXERCICE, DF_NUM, DF_TYPE);
CREATE INDEX IX_LIGNE_DF_ARTICLE ON LIGNE_DF (ART_CODE);

-- At most one options row per document, under the key of the document.
-- Fees are in the entry mode of the document, the TTC columns hold them
-- converted with their VAT rate. Code 00 is the code without VAT.
CREATE TABLE FACTOPT (
  DF_NUM                VARCHAR(15) NOT NULL,
  DF_TYPE               VARCHAR(2) NOT NULL,
  DF_FRAIS_PORT         DOUBLE PRECISION DEFAULT 0,
  DF_FRAIS_DOSSIER      DOUBLE PRECISION DEFAULT 0,
  DF_ESCOMPTE           DOUBLE PRECISION DEFAULT 0,
  REM_FDP               CHAR(1),
  REM_FDD               CHAR(1),
  DF_TYPE_TVA_PORT      VARCHAR(2),
  DF_TYPE_TVA_DOSSIER   VARCHAR(2),
  COMPTE_TVA_FDP        VARCHAR(10),
  COMPTE_TVA_FDD        VARCHAR(10),
  -- shipping always goes to the same sales account
  COMPTE_COMPTA_FDP     VARCHAR(10) DEFAULT '7085100000',
  COMPTE_COMPTA_FDD     VARCHAR(10),
  DF_FRAIS_PORT_TTC     DOUBLE PRECISION DEFAULT 0,
  DF_FRAIS_DOSSIER_TTC  DOUBLE PRECISION DEFAULT 0,
  CONSTRAINT PK_FACTOPT PRIMARY KEY (DF_NUM, DF_TYPE)
);

-- A quote or order and an invoice made from it. The identifier is drawn by
-- a procedure before the insert. One quote may feed several invoices.
CREATE TABLE LIEN_DEV_FACT (
  ID         INTEGER NOT NULL,
  NUM_DEVIS  VARCHAR(15),
  NUM_FACT   VARCHAR(15),
  CONSTRAINT PK_LIEN_DEV_FACT PRIMARY KEY (ID)
);

CREATE INDEX IX_LIEN_DEV_FACT_DEVIS ON LIEN_DEV_FACT (NUM_DEVIS);
CREATE INDEX IX_LIEN_DEV_FACT_FACT ON LIEN_DEV_FACT (NUM_FACT);

-- A quote and an order made from it, identifier drawn the same way.
CREATE TABLE LIEN_DEV_BDC (
  ID         INTEGER NOT NULL,
  NUM_DEVIS  VARCHAR(15),
  NUM_BDC    VARCHAR(15),
  CONSTRAINT PK_LIEN_DEV_BDC PRIMARY KEY (ID)
);

CREATE INDEX IX_LIEN_DEV_BDC_DEVIS ON LIEN_DEV_BDC (NUM_DEVIS);
CREATE INDEX IX_LIEN_DEV_BDC_BDC ON LIEN_DEV_BDC (NUM_BDC);

-- Credit notes of a customer: DF_NUM is the invoice or deposit credited,
-- DF_AVOIR the credit note, and what was refunded or used of it. DF_RBT T
-- once the row is settled by a refund.
CREATE TABLE CLI_AVOIR (
  CLI_CODE           VARCHAR(7) NOT NULL,
  DF_NUM             VARCHAR(15) NOT NULL,
  DF_AVOIR           VARCHAR(15) NOT NULL,
  MNT_AVOIR          DOUBLE PRECISION,
  MNT_REMBOURSE      DOUBLE PRECISION,
  DF_RBT             CHAR(1),
  MNT_AVOIR_TVA      DOUBLE PRECISION,
  MNT_REMBOURSE_TVA  DOUBLE PRECISION,
  CONSTRAINT PK_CLI_AVOIR PRIMARY KEY (CLI_CODE, DF_NUM, DF_AVOIR)
);

-- The refunds of one credit note are read by its number.
CREATE INDEX IX_CLI_AVOIR_AVOIR ON CLI_AVOIR (DF_AVOIR);
