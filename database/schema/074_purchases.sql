-- The expense book, the recurring expense schedules and their periodicities.

-- One row per expense payment. ID is numbered per fiscal year by a
-- procedure. The defaults are those of a row typed in the entry window:
-- not posted yet, no schedule, place of operation France.
CREATE TABLE ACHAT (
  ID_EXERCICE     SMALLINT NOT NULL,
  ID              INTEGER NOT NULL,
  AC_REF          VARCHAR(40),
  AC_FOU_CODE     VARCHAR(7),
  AC_NATURE       VARCHAR(60),
  AC_MONTANT      DOUBLE PRECISION,
  AC_PAIEMENT     VARCHAR(20),
  AC_DATE         TIMESTAMP,
  AC_DETAIL       CHAR(1) DEFAULT 'F',
  AC_POINTE       CHAR(1) DEFAULT 'F',
  RBA_NOM         VARCHAR(20),
  AC_NUM_PIECE    VARCHAR(20),
  AC_TYPE_DEP     VARCHAR(10),
  DF_NUM          VARCHAR(15),
  DF_NUM_AV       VARCHAR(15),
  DF_NUM_RBT      VARCHAR(15),
  GEN_AUTO_ECH    CHAR(1) DEFAULT 'F',
  ID_ECHEANCE     INTEGER DEFAULT 0,
  AC_MONTANT_TVA  DOUBLE PRECISION,
  DF_TYPE_TVA     VARCHAR(2),
  TVA_RECUP       CHAR(1) DEFAULT 'F',
  TAUX_RECUP_TVA  DOUBLE PRECISION DEFAULT 0,
  AC_MONTANT_HT   DOUBLE PRECISION,
  ORDER_ID        SMALLINT DEFAULT 1 NOT NULL,
  BASCULE_COMPTA  CHAR(1) DEFAULT 'F',
  LIEU_OPER       VARCHAR(15) DEFAULT 'France',
  ENTITE_RAISOC   VARCHAR(64),
  AC_DATE_OPE     TIMESTAMP,
  CONSTRAINT PK_ACHAT PRIMARY KEY (ID_EXERCICE, ID, ORDER_ID)
);

-- The purchase book reads by date, the credit-note refunds by document.
CREATE INDEX IX_ACHAT_DATE ON ACHAT (AC_DATE);
CREATE INDEX IX_ACHAT_DF_NUM ON ACHAT (DF_NUM);

-- Periodicity codes. The generation of instalments knows each step:
-- 01 a day, 02 a week, 03 two weeks, 04 a month, 05 two months,
-- 06 three months, 07 six months, 08 a year.
CREATE TABLE PERIODICITE (
  PERIODE  CHAR(2) NOT NULL,
  LIBELLE  VARCHAR(40),
  CONSTRAINT PK_PERIODICITE PRIMARY KEY (PERIODE)
);

INSERT INTO PERIODICITE (PERIODE, LIBELLE) VALUES ('01', 'Quotidienne');
INSERT INTO PERIODICITE (PERIODE, LIBELLE) VALUES ('02', 'Hebdomadaire');
INSERT INTO PERIODICITE (PERIODE, LIBELLE) VALUES ('03', 'Toutes les deux semaines');
INSERT INTO PERIODICITE (PERIODE, LIBELLE) VALUES ('04', 'Mensuelle');
INSERT INTO PERIODICITE (PERIODE, LIBELLE) VALUES ('05', 'Bimestrielle');
INSERT INTO PERIODICITE (PERIODE, LIBELLE) VALUES ('06', 'Trimestrielle');
INSERT INTO PERIODICITE (PERIODE, LIBELLE) VALUES ('07', 'Semestrielle');
INSERT INTO PERIODICITE (PERIODE, LIBELLE) VALUES ('08', 'Annuelle');

-- Recurring expenses. The program sends no identifier, the trigger draws
-- it. DATE_DERN_ECHEANCE stays empty until the first instalment.
CREATE SEQUENCE GEN_ECHEANCIER_ID;

CREATE TABLE ECHEANCIER (
  ID                  INTEGER NOT NULL,
  PERIODE             CHAR(2),
  DATE_DEBUT          TIMESTAMP,
  DATE_FIN            TIMESTAMP,
  AC_TYPE_DEP         VARCHAR(10),
  AC_REF              VARCHAR(40),
  AC_FOU_CODE         VARCHAR(7),
  AC_NATURE           VARCHAR(60),
  RBA_NOM             VARCHAR(20),
  AC_PAIEMENT         VARCHAR(20),
  AC_MONTANT          DOUBLE PRECISION,
  DATE_DERN_ECHEANCE  TIMESTAMP,
  DF_TYPE_TVA         VARCHAR(10),
  TVA_RECUP           CHAR(1),
  TAUX_RECUP_TVA      DOUBLE PRECISION,
  AC_MONTANT_HT       DOUBLE PRECISION,
  COMPTE              VARCHAR(10),
  NOM_A_AFFICHER      VARCHAR(100),
  ENTITE_RAISOC       VARCHAR(64),
  LIEU_OPER           VARCHAR(15) DEFAULT 'France',
  CONSTRAINT PK_ECHEANCIER PRIMARY KEY (ID)
);
