-- Articles and services, and the stock movements of the articles whose stock
-- is managed. The stock of an article is the running balance SUIVI_STOCK of
-- its latest movement, never a stored quantity.

-- One row per article or service, columns in the order of the insert
-- statement. The last three are read by the customer screens and written
-- by nothing in the article screens. UNIT_J_H 0 hour, 1 day, 2 flat rate,
-- -1 not chosen.
CREATE TABLE ARTICLES (
  ART_CODE             VARCHAR(15) NOT NULL,
  ART_DESIGNATION      BLOB SUB_TYPE TEXT,
  ART_PRIX_ACHAT       DOUBLE PRECISION DEFAULT 0,
  DF_TYPE_TVA          VARCHAR(2),
  TYPE_ART             VARCHAR(8),
  DF_NB_LIG            INTEGER DEFAULT 1,
  ECO_PART             VARCHAR(15),
  ART_LIBCOURT         VARCHAR(100),
  FOU_CODE             VARCHAR(7),
  ART_REF_FOURNISSEUR  VARCHAR(100),
  ART_STOCK            DOUBLE PRECISION DEFAULT 0,
  ACTIF                CHAR(1) DEFAULT 'T',
  ART_STOCK_LIMITE     DOUBLE PRECISION DEFAULT 0,
  ART_GESTION_STOCK    CHAR(1) DEFAULT 'F',
  INT_CODE             VARCHAR(7),
  SERV_PERS            CHAR(1) DEFAULT 'F',
  UNIT_J_H             SMALLINT DEFAULT -1,
  ART_FACTURABLE       CHAR(1) DEFAULT 'T',
  UNITE                VARCHAR(7),
  ART_ALERTE_STOCK     CHAR(1) DEFAULT 'F',
  ART_CHEM_IMAGE       VARCHAR(255),
  ART_LIEN_WEB         VARCHAR(255),
  FAMILLE              VARCHAR(7),
  SOUS_FAMILLE         VARCHAR(7),
  CODE_COMPTA_VENTE    VARCHAR(10),
  CODE_COMPTA_ACHAT    VARCHAR(10),
  DF_TYPE_TVA_ACHAT    VARCHAR(2),
  TYPE_BIENS           SMALLINT,
  SAP_CODE_NATURE      VARCHAR(3),
  SAP_CODE_ACTIVITE    VARCHAR(7),
  SAP_API_TIERS        CHAR(1) DEFAULT 'T',
  NB_HEURES_FORFAIT    DOUBLE PRECISION DEFAULT 0,
  SP_DESCRIPTION_SAP   CHAR(1),
  ART_FRAIS_POURC      DOUBLE PRECISION,
  ART_FRAIS_MNT        DOUBLE PRECISION,
  ART_PRIX_REVIENT     DOUBLE PRECISION,
  CONSTRAINT PK_ARTICLES PRIMARY KEY (ART_CODE)
);

-- The article lists of a supplier and the counts by kind.
CREATE INDEX IX_ARTICLES_FOURNISSEUR ON ARTICLES (FOU_CODE);
CREATE INDEX IX_ARTICLES_TYPE ON ARTICLES (TYPE_ART);

-- Stock movements, TYPE_STOCK Entree or Sortie. The identifier comes from
-- the generator, so movements of an article are in the order they were
-- written. It is an INTEGER because the movements of all years share it.
CREATE SEQUENCE GEN_STOCK_ID;

CREATE TABLE STOCK (
  ID           INTEGER NOT NULL,
  ART_CODE     VARCHAR(15),
  TYPE_STOCK   VARCHAR(6),
  STOCK_QTE    DOUBLE PRECISION,
  DF_NUM       VARCHAR(15),
  DATE_MAJ     TIMESTAMP,
  TYPE_MAJ     VARCHAR(30),
  SUIVI_STOCK  DOUBLE PRECISION,
  PRIX_UNIT    DOUBLE PRECISION,
  UNITE        VARCHAR(7),
  CONSTRAINT PK_STOCK PRIMARY KEY (ID)
);

-- The balance of an article is read from its highest identifier.
CREATE INDEX IX_STOCK_ARTICLE ON STOCK (ART_CODE, ID);
CREATE INDEX IX_STOCK_DF_NUM ON STOCK (DF_NUM);
