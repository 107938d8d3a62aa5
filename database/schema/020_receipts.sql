-- Receipt lines: one row per document settled by a payment. The receipt
-- number ID restarts each fiscal year and ORDER_ID numbers its lines. Both
-- are drawn by procedures, not by a generator.
CREATE TABLE RECETTE (
  ID_EXERCICE       SMALLINT NOT NULL,
  ID                INTEGER NOT NULL,
  ORDER_ID          SMALLINT NOT NULL,
  TYPE_DF           VARCHAR(2),
  RC_CLI_CODE       VARCHAR(7),
  RC_MONTANT        DOUBLE PRECISION,
  RC_MONTANT_HT     DOUBLE PRECISION,
  RC_MONTANT_TVA    DOUBLE PRECISION,
  RC_PAIEMENT       VARCHAR(20),
  RC_DETAIL         CHAR(1),
  RC_POINTE         CHAR(1),
  RC_DATE           TIMESTAMP,
  RBA_NOM           VARCHAR(20),
  RC_NUM_PIECE      VARCHAR(20),
  RC_TYP_REC        VARCHAR(10),
  DF_NUM            VARCHAR(15),
  RC_REF            VARCHAR(50),
  RC_NATURE         VARCHAR(100),
  CODE_COMPTA       VARCHAR(10),
  TRANSFERT_COMPTA  CHAR(1),
  RC_MONTANT_ECART  DOUBLE PRECISION,
  ENTITE_RAISOC     VARCHAR(64),
  DF_DEBOURS        CHAR(1),
  CONSTRAINT PK_RECETTE PRIMARY KEY (ID_EXERCICE, ID, ORDER_ID)
);

-- Receipts of a document are summed by its number, the books go by date.
CREATE INDEX IX_RECETTE_DF_NUM ON RECETTE (DF_NUM, TYPE_DF);
CREATE INDEX IX_RECETTE_DATE ON RECETTE (RC_DATE);
CREATE INDEX IX_RECETTE_CLIENT ON RECETTE (RC_CLI_CODE);
