-- Reduced ACRE rates and the declared payments of contributions.

-- ACRE rates in percent by year, for the three periods after the start of
-- activity. SUPP_POSSIBLE F for the rows the program fills itself, a row
-- the user creates may be deleted.
CREATE TABLE ACCRE (
  ANNEE           SMALLINT NOT NULL,
  BIENS_TX_COT_1  DOUBLE PRECISION,
  BIENS_TX_COT_2  DOUBLE PRECISION,
  BIENS_TX_COT_3  DOUBLE PRECISION,
  BIENS_TX_IMP_1  DOUBLE PRECISION,
  BIENS_TX_IMP_2  DOUBLE PRECISION,
  BIENS_TX_IMP_3  DOUBLE PRECISION,
  SERV_TX_COT_1   DOUBLE PRECISION,
  SERV_TX_COT_2   DOUBLE PRECISION,
  SERV_TX_COT_3   DOUBLE PRECISION,
  SERV_TX_IMP_1   DOUBLE PRECISION,
  SERV_TX_IMP_2   DOUBLE PRECISION,
  SERV_TX_IMP_3   DOUBLE PRECISION,
  SUPP_POSSIBLE   CHAR(1) DEFAULT 'T',
  CONSTRAINT PK_ACCRE PRIMARY KEY (ANNEE)
);

-- One row per declared contribution period, written by the declaration
-- procedures only. A period is found by its two bounds. The ID_AC columns
-- point to the expense rows of the three amounts paid. The procedures may
-- leave ID empty, the trigger then draws it.
CREATE SEQUENCE GEN_RGLT_CHARGES_ID;

CREATE TABLE RGLT_CHARGES (
  ID                   INTEGER NOT NULL,
  PERIODE_DU           TIMESTAMP,
  PERIODE_AU           TIMESTAMP,
  DATE_RGLT            TIMESTAMP,
  MNT_CHARGES          DOUBLE PRECISION,
  MNT_CONT_FP          DOUBLE PRECISION,
  MNT_FRAIS_CHAMBRE    DOUBLE PRECISION,
  ID_AC_CHRG           INTEGER,
  ID_AC_CONT_FORM      INTEGER,
  ID_AC_FRAIS_CHAMBRE  INTEGER,
  CONSTRAINT PK_RGLT_CHARGES PRIMARY KEY (ID)
);

CREATE INDEX IX_RGLT_CHARGES_PERIODE ON RGLT_CHARGES (PERIODE_DU, PERIODE_AU);
