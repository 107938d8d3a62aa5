-- The goods share of a sales document kept with its stored totals: written
-- by the same refresh (ECRIRE_MONTANTS_DOCUMENT) from the same notes, so
-- that the contributions and the dashboard read one row per document
-- instead of its lines. A document noted since its last refresh, and a
-- credit note on a deposit (never noted), are still read from their lines.

CREATE TABLE PARTS_BIENS_DOCUMENTS (
  DF_NUM      VARCHAR(15) NOT NULL,
  DF_TYPE     VARCHAR(2) NOT NULL,
  PART_BIENS  DOUBLE PRECISION,
  CONSTRAINT PK_PARTS_BIENS_DOCUMENTS PRIMARY KEY (DF_NUM, DF_TYPE)
);

--@routines
INSERT INTO PARTS_BIENS_DOCUMENTS (DF_NUM, DF_TYPE, PART_BIENS)
SELECT DF_NUM, DF_TYPE, SUM(BIENS * VALEUR) / NULLIF(SUM(VALEUR), 0) FROM PARTS_LIGNES GROUP BY DF_NUM, DF_TYPE;
