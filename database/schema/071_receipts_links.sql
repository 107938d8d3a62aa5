-- Receipt types, the documents each receipt settles, the consistency work
-- table and the payment reminders.

-- Types offered for receipts. SUPP_POSS F marks the system types, which
-- the program writes or filters on and which may never be deleted.
CREATE TABLE TYPE_RECETTE (
  CODE_TYP_REC    VARCHAR(10) NOT NULL,
  LIB_TYP_REC     VARCHAR(30),
  SUPP_POSS       CHAR(1),
  NOM_A_AFFICHER  VARCHAR(100),
  CONSTRAINT PK_TYPE_RECETTE PRIMARY KEY (CODE_TYP_REC)
);

-- RECETTE marks the payment of a document, GAINSDIV and PERTE the gaps
-- booked as profit or loss, which the receipts book leaves out.
INSERT INTO TYPE_RECETTE (CODE_TYP_REC, LIB_TYP_REC, SUPP_POSS) VALUES ('RECETTE', 'Recette', 'F');
INSERT INTO TYPE_RECETTE (CODE_TYP_REC, LIB_TYP_REC, SUPP_POSS) VALUES ('GAINSDIV', 'Gains divers', 'F');
INSERT INTO TYPE_RECETTE (CODE_TYP_REC, LIB_TYP_REC, SUPP_POSS) VALUES ('PERTE', 'Perte', 'F');

-- One row per document settled by a receipt line. Its update and delete
-- statements match all six columns, hence the key. ID holds a receipt
-- number, as wide as RECETTE.ID.
CREATE TABLE LIEN_FACT_RECETTE (
  ID_EXERCICE  SMALLINT NOT NULL,
  ID           INTEGER NOT NULL,
  ID_ORDER     SMALLINT NOT NULL,
  DF_NUM       VARCHAR(15) NOT NULL,
  DF_TYPE      VARCHAR(2) NOT NULL,
  CLI_CODE     VARCHAR(7) NOT NULL,
  CONSTRAINT PK_LIEN_FACT_RECETTE PRIMARY KEY (ID_EXERCICE, ID, ID_ORDER, DF_NUM, DF_TYPE, CLI_CODE)
);

CREATE INDEX IX_LIEN_FACT_RECETTE_DF_NUM ON LIEN_FACT_RECETTE (DF_NUM, DF_TYPE);

-- Work table refilled by the receipts check: invoices whose amount differs
-- from what was received for them. No key, the check empties it first.
CREATE TABLE COHERENCE_RECETTE (
  DF_NUM       VARCHAR(15),
  MNT_FACTURE  DOUBLE PRECISION,
  MNT_RECETTE  DOUBLE PRECISION
);

-- Reminders sent for unpaid invoices, 1 first, 2 second, 3 last. No key:
-- only the recording procedure writes it, and a level may be sent twice.
CREATE TABLE RELANCE (
  DF_NUM        VARCHAR(15),
  NUMERO_ENVOI  SMALLINT,
  DATE_RELANCE  TIMESTAMP,
  ENVOI_MAIL    CHAR(1)
);

CREATE INDEX IX_RELANCE_DF_NUM ON RELANCE (DF_NUM);
