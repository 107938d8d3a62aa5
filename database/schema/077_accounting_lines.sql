-- The accounting lines. Only the posting procedures write them, the
-- programs read. ID numbers an entry within its fiscal year and ORDER_ID a
-- line within its entry, which gives the key and the reading order.
-- RECETTE_ID and ACHAT_ID are as wide as the receipt and expense numbers
-- they point to. PER_DECLA_TVA stays 0 until a VAT return declares the line.
CREATE TABLE TRANSFERT_COMPTA (
  ID_EXERCICE       SMALLINT NOT NULL,
  ID                INTEGER NOT NULL,
  ORDER_ID          SMALLINT NOT NULL,
  JOURNAL           VARCHAR(5),
  DATE_PIECE        TIMESTAMP,
  DATE_ECHEANCE     TIMESTAMP,
  CODE_COMPTE       VARCHAR(10),
  DF_NUM            VARCHAR(15),
  NATURE            VARCHAR(100),
  MONTANT_DEBIT     DOUBLE PRECISION,
  MONTANT_CREDIT    DOUBLE PRECISION,
  MODE_PAIEMENT     VARCHAR(10),
  RECETTE_ID        INTEGER,
  RECETTE_ORDER_ID  SMALLINT,
  CLI_CODE          VARCHAR(7),
  ACHAT_ID          INTEGER DEFAULT 0,
  ACHAT_ORDER_ID    SMALLINT DEFAULT 0,
  FOU_CODE          VARCHAR(7),
  BASE_HT           DOUBLE PRECISION,
  -- A posted by the program, E a manual journal entry
  PROVENANCE        CHAR(1),
  DF_TYPE_TVA       VARCHAR(2),
  PER_DECLA_TVA     SMALLINT DEFAULT 0,
  AJUSTEMENT_TVA    CHAR(1),
  VALIDDATE         TIMESTAMP,
  CONSTRAINT PK_TRANSFERT_COMPTA PRIMARY KEY (ID_EXERCICE, ID, ORDER_ID)
);

-- Every report selects a period of DATE_PIECE or, on the receipts basis,
-- of DATE_ECHEANCE, and joins the chart on the account.
CREATE INDEX IX_TRANSFERT_COMPTA_DATE ON TRANSFERT_COMPTA (DATE_PIECE);
CREATE INDEX IX_TRANSFERT_COMPTA_ECHEANCE ON TRANSFERT_COMPTA (DATE_ECHEANCE);
CREATE INDEX IX_TRANSFERT_COMPTA_COMPTE ON TRANSFERT_COMPTA (CODE_COMPTE);
CREATE INDEX IX_TRANSFERT_COMPTA_DF_NUM ON TRANSFERT_COMPTA (DF_NUM);
