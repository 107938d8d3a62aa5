-- The sales postings: a validated invoice, credit note or contract, a deposit
-- invoice or a credit note on a deposit, and the cancellation of a posted
-- sale, each one entry of the sales journal 70 written in the caller's
-- transaction. A sale that cannot be posted leaves a row of
-- TRANSFERT_VENTES_ERREUR and no line. Payments are not posted here yet.

-- One row per sale that a posting could not write; emptied before each
-- posting, read by fiscal year and document.
CREATE TABLE TRANSFERT_VENTES_ERREUR (
  ID_EXERCICE       SMALLINT,
  DF_NUM            VARCHAR(15),
  CLI_CODE          VARCHAR(7),
  RECETTE_ID        INTEGER,
  RECETTE_ORDER_ID  SMALLINT,
  MESSAGE_ERREUR    VARCHAR(255)
);

CREATE INDEX IX_TRANSFERT_VENTES_ERREUR ON TRANSFERT_VENTES_ERREUR (ID_EXERCICE, DF_NUM);

-- The sales document of an accounting entry.
CREATE TABLE LIEN_FACT_ECR_COMPTA (
  ID_EXERCICE  SMALLINT NOT NULL,
  ID           INTEGER NOT NULL,
  DF_NUM       VARCHAR(15),
  DF_TYPE      VARCHAR(2),
  CONSTRAINT PK_LIEN_FACT_ECR_COMPTA PRIMARY KEY (ID_EXERCICE, ID)
);

CREATE INDEX IX_LIEN_FACT_ECR_COMPTA_DOC ON LIEN_FACT_ECR_COMPTA (DF_NUM, DF_TYPE);

-- The shipping account of the options row and the account of the deposits
-- received, unless the chart already has them.
INSERT INTO PLAN_COMPTABLE (NUMERO, NOM, NOM_A_AFFICHER, TYPE_COMPTE, TYPE_COMPTE_DETAILLE, CODE_JOURNAUX, TAUX_TVA, ACTIF, CLASSE, SOUS_CLASSE, AUTRE_CPT_BILAN, COMPTE_DEPENSE, COMPTE_RECETTE, TVA_COLL, CODE_COMPTA, LIB_CODE_COMPTA)
SELECT '7085100000', 'Ports et frais accessoires facturés', 'Ports et frais accessoires facturés', 'Recettes', 'Vente de produits', NULL, NULL, 'T', 7, '70', 'F', 'F', 'T', 'F', '7085100', 'Ports et frais accessoires facturés'
FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM PLAN_COMPTABLE WHERE NUMERO = '7085100000');
INSERT INTO PLAN_COMPTABLE (NUMERO, NOM, NOM_A_AFFICHER, TYPE_COMPTE, TYPE_COMPTE_DETAILLE, CODE_JOURNAUX, TAUX_TVA, ACTIF, CLASSE, SOUS_CLASSE, AUTRE_CPT_BILAN, COMPTE_DEPENSE, COMPTE_RECETTE, TVA_COLL, CODE_COMPTA, LIB_CODE_COMPTA)
SELECT '4191000000', 'Clients - Avances et acomptes reçus sur commandes', 'Clients - Avances et acomptes reçus sur commandes', 'Tiers', NULL, NULL, '00', 'T', 4, '41', 'F', 'F', 'F', 'F', '4191000', 'Clients - Avances et acomptes reçus sur commandes'
FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM PLAN_COMPTABLE WHERE NUMERO = '4191000000');

CREATE EXCEPTION E_TRANSFERT_COMPTA 'Transfert en comptabilité impossible';

-- The entry being built, in the direction of an invoice: MONTANT positive
-- on the debit side, negative on the credit side. RANG orders the lines of
-- the entry (customer, sales, VAT, deposits), ORDRE within a rank. GENRE V
-- marks a sales line and T a VAT line, which take the rounding cents.
-- BROUILLON numbers each entry built: the rows of the earlier ones stay
-- until the transaction ends, and the index keeps them out of the way.
CREATE SEQUENCE GEN_ECRITURE_VENTE;

CREATE GLOBAL TEMPORARY TABLE ECRITURE_VENTE (
  BROUILLON      BIGINT NOT NULL,
  RANG           SMALLINT NOT NULL,
  ORDRE          INTEGER NOT NULL,
  GENRE          CHAR(1),
  CODE_COMPTE    VARCHAR(10),
  NATURE         VARCHAR(100),
  MONTANT        DOUBLE PRECISION,
  BASE_HT        DOUBLE PRECISION,
  DF_TYPE_TVA    VARCHAR(2),
  BIENS          CHAR(1),
  DATE_ECHEANCE  TIMESTAMP
) ON COMMIT DELETE ROWS;

CREATE INDEX IX_ECRITURE_VENTE ON ECRITURE_VENTE (BROUILLON, GENRE);

-- The next entry of a year is found from its last one.
CREATE DESCENDING INDEX IX_TRANSFERT_COMPTA_DERNIERE ON TRANSFERT_COMPTA (ID_EXERCICE, ID);
