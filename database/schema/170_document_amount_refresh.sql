-- The stored totals of a sales document (DF_MONTANT excluding VAT,
-- DF_MONTANT_TVA, DF_MONTANT_TTC) follow its lines, its options row and its
-- global discount. The triggers below note each document whose amounts may
-- have moved; MAJ_MONTANT, run after every save and before the lists show
-- these columns, computes the noted documents alone, so that its cost does
-- not grow with the years of documents kept.

-- A row per change noted, not per document: two workstations noting the
-- same document never collide on a key. A transaction notes a document once
-- (ID_TRANSACTION), however many of its lines it writes.
CREATE TABLE FACTDEV_A_CALCULER (
  ID              BIGINT NOT NULL,
  DF_NUM          VARCHAR(15) NOT NULL,
  DF_TYPE         VARCHAR(2) NOT NULL,
  ID_TRANSACTION  BIGINT NOT NULL,
  CONSTRAINT PK_FACTDEV_A_CALCULER PRIMARY KEY (ID)
);

CREATE INDEX IX_FACTDEV_A_CALCULER_DOC ON FACTDEV_A_CALCULER (DF_NUM, DF_TYPE);

CREATE SEQUENCE GEN_FACTDEV_A_CALCULER;
