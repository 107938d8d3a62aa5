-- Supplier orders: the header, its lines and its delivery address. Widths
-- follow those of the sales documents and of the supplier address.

CREATE TABLE FOU_BDC (
  DF_NUM             VARCHAR(15) NOT NULL,
  DF_REF             VARCHAR(64),
  DF_DATE            TIMESTAMP,
  FOU_CODE           VARCHAR(7),
  FOU_RAISOC         VARCHAR(60),
  FOU_ADR1           VARCHAR(38),
  FOU_ADR2           VARCHAR(38),
  FOU_LIEU_DIT       VARCHAR(38),
  FOU_BP             VARCHAR(15),
  FOU_CP             VARCHAR(10),
  FOU_VILLE          VARCHAR(54),
  FOU_PAYS           VARCHAR(54),
  DF_COM             VARCHAR(255),
  COD_CIV            VARCHAR(5),
  DF_CONFIRME        CHAR(1),
  DF_DATE_CONF       TIMESTAMP,
  DF_ANNULEE         CHAR(1),
  DF_TEXTE_LIBRE     BLOB SUB_TYPE TEXT,
  DF_DATE_ECHEANCE   TIMESTAMP,
  -- T when the order carries a delivery address in BDC_LIV
  BDC_LIV            CHAR(1),
  DF_TYPE            VARCHAR(2),
  DF_RECEP_PART      CHAR(1),
  DF_RECEP_TOT       CHAR(1),
  DF_DATE_RECEP_TOT  TIMESTAMP,
  DF_DATE_REGLEE     TIMESTAMP,
  DF_REGLEE          CHAR(1),
  -- A none, M an amount, P a percentage
  DF_TYPE_REMISE     CHAR(1),
  DF_REMISE          DOUBLE PRECISION,
  MNT_REMISE         DOUBLE PRECISION,
  CONSTRAINT PK_FOU_BDC PRIMARY KEY (DF_NUM)
);

CREATE INDEX IX_FOU_BDC_FOU_CODE ON FOU_BDC (FOU_CODE);

-- Order lines. ART_DESIGNATION holds the rich text of the designation,
-- ART_DESIGNATION_TXT the same as plain text.
CREATE TABLE LIGNE_CF (
  DF_NUM               VARCHAR(15) NOT NULL,
  DF_TYPE              VARCHAR(2) NOT NULL,
  DF_LIG               SMALLINT NOT NULL,
  ART_CODE             VARCHAR(15),
  ART_QTE              DOUBLE PRECISION,
  ART_PU               DOUBLE PRECISION,
  DF_MNT_LIG           DOUBLE PRECISION,
  DF_TYPE_TVA          VARCHAR(2),
  DF_SAUT_LG           CHAR(1),
  ART_DESIGNATION      BLOB SUB_TYPE TEXT,
  DF_NB_LIG            INTEGER,
  REF_FOURNISSEUR      VARCHAR(100),
  ART_NB_RECU          DOUBLE PRECISION,
  ART_DESIGNATION_TXT  BLOB SUB_TYPE TEXT,
  UNITE                VARCHAR(7),
  DF_TYPE_REMISE       CHAR(1),
  DF_REMISE            DOUBLE PRECISION,
  COMPTE_TVA           VARCHAR(10),
  CODE_COMPTA          VARCHAR(10),
  TYPE_ART             VARCHAR(8),
  CONSTRAINT PK_LIGNE_CF PRIMARY KEY (DF_NUM, DF_TYPE, DF_LIG)
);

-- A VAT code may not be deleted while an order line uses it.
CREATE INDEX IX_LIGNE_CF_TVA ON LIGNE_CF (DF_TYPE_TVA);

-- Where an order is delivered, a customer of the company for instance.
CREATE TABLE BDC_LIV (
  DF_NUM            VARCHAR(15) NOT NULL,
  BDC_LIV_ADR1      VARCHAR(38),
  BDC_LIV_ADR2      VARCHAR(38),
  BDC_LIV_LIEU_DIT  VARCHAR(38),
  BDC_LIV_BP        VARCHAR(15),
  BDC_LIV_CP        VARCHAR(10),
  BDC_LIV_VILLE     VARCHAR(54),
  BDC_LIV_PAYS      VARCHAR(54),
  BDC_LIV_RAISOC    VARCHAR(60),
  BDC_LIV_CLI_CODE  VARCHAR(7),
  CONSTRAINT PK_BDC_LIV PRIMARY KEY (DF_NUM)
);
