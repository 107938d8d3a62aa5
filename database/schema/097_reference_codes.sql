-- Reference codes shipped filled: their rows are loaded from the seed files
-- right after the scripts, in the order of the files.

-- Activity codes of the INSEE, written without the dot ("9602A"). The picker
-- reads the table without ordering, so the rows come in the order loaded,
-- which is the order of the codes.
CREATE TABLE CODE_NAF (
  CODE     VARCHAR(5) NOT NULL,
  LIBELLE  VARCHAR(150),
  CONSTRAINT PK_CODE_NAF PRIMARY KEY (CODE)
);

-- Postcodes and their towns with the administrative data of the commune.
-- A postcode may serve several towns and a town may have several
-- postcodes: the pair is the key. Towns are stored as addresses write
-- them, in upper case without accents.
CREATE TABLE CODE_POSTAUX (
  CODE_POSTAL          VARCHAR(10) NOT NULL,
  VILLE                VARCHAR(50) NOT NULL,
  PAYS                 VARCHAR(3) DEFAULT 'FR',
  CODE_INSEE           VARCHAR(5),
  DEPARTEMENT          VARCHAR(50),
  REGION               VARCHAR(50),
  STATUT               VARCHAR(30),
  CODE_COMMUNE         SMALLINT,
  CODE_CANTON          SMALLINT,
  CODE_ARRONDISSEMENT  SMALLINT,
  CODE_DEPARTEMENT     VARCHAR(3),
  CODE_REGION          SMALLINT,
  LATITUDE             VARCHAR(20),
  LONGITUDE            VARCHAR(20),
  COMMUNE_INSEE        VARCHAR(50),
  CONSTRAINT PK_CODE_POSTAUX PRIMARY KEY (CODE_POSTAL, VILLE)
);

-- The addresses look a town up by the beginning of its name, the key only
-- serves the postcode.
CREATE INDEX IX_CODE_POSTAUX_VILLE ON CODE_POSTAUX (VILLE);
