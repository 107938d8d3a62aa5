-- The dashboard's sums kept by day, kind and entity, so that a period's
-- reading takes a few rows a day instead of every receipt and document.
-- Each write that moves a sum adds a row of differences
-- (SOMMES_RECETTES_ECARTS, insert only: two workstations saving at once
-- never wait on one row), a reading adds them to the folded sums
-- (SOMMES_RECETTES_JOURS), and TASSER_SOMMES_RECETTES folds them now and
-- then in one transaction. Kinds 1 to 6: the counted receipts of the
-- contributions (see RECETTES_COTISATIONS), each with the stored goods
-- share of its document (BIENS) or without one (SANS_PART, all goods for a
-- goods-only activity at reading, else all services); the share read from
-- the lines of a document noted since its last refresh, the receipts of
-- credit notes on deposits and the refunds of credit notes are read from
-- their rows, as few as they are. Kinds 11 to 16, by the document's day:
-- quotes and orders neither cancelled nor invoiced, invoices awaiting
-- validation, validated invoices awaiting payment, validated credit notes
-- not refunded (negative), and the count of settled invoices by the day of
-- their settlement, disbursements left out. Kinds 21 to 23: receipts booked
-- as gains, as losses (both positive), and receipts without document of a
-- type that is neither a sale nor a gain or a loss. Kind 24: the received
-- turnover as the receipts book lists it, before VAT, disbursements left
-- out: the receipts of a document, and those of a deposit (a receipt that
-- is both counts twice, as the book's two readings add it).

CREATE TABLE SOMMES_RECETTES_JOURS (
  JOUR           DATE NOT NULL,
  SORTE          SMALLINT NOT NULL,
  ENTITE_RAISOC  VARCHAR(64),
  MONTANT        DOUBLE PRECISION NOT NULL,
  BIENS          DOUBLE PRECISION NOT NULL,
  SANS_PART      DOUBLE PRECISION NOT NULL
);
CREATE INDEX IX_SOMMES_RECETTES_JOURS ON SOMMES_RECETTES_JOURS (JOUR, SORTE);

CREATE GENERATOR GEN_LOT_SOMMES_RECETTES;

-- One row, written by each fold: a second fold at the same moment fails on
-- it, so that two never add the same sums.
CREATE TABLE SOMMES_RECETTES_TASSEMENT (
  DERNIER_LOT    BIGINT
);
INSERT INTO SOMMES_RECETTES_TASSEMENT (DERNIER_LOT) VALUES (0);

CREATE TABLE SOMMES_RECETTES_ECARTS (
  JOUR           DATE NOT NULL,
  SORTE          SMALLINT NOT NULL,
  ENTITE_RAISOC  VARCHAR(64),
  MONTANT        DOUBLE PRECISION NOT NULL,
  BIENS          DOUBLE PRECISION NOT NULL,
  SANS_PART      DOUBLE PRECISION NOT NULL,
  LOT            BIGINT
);
CREATE INDEX IX_SOMMES_RECETTES_ECARTS ON SOMMES_RECETTES_ECARTS (JOUR);
CREATE INDEX IX_SOMMES_RECETTES_ECARTS_LOT ON SOMMES_RECETTES_ECARTS (LOT);

-- The rows read one by one: the receipts of credit notes on deposits and
-- the refunds of credit notes, by kind (their readings compare the day, so
-- that the engine takes these and not the date's index).
CREATE INDEX IX_RECETTE_TYPE_DATE ON RECETTE (TYPE_DF, RC_DATE);
CREATE INDEX IX_ACHAT_TYPE_DATE ON ACHAT (AC_TYPE_DEP, AC_DATE);

INSERT INTO SOMMES_RECETTES_JOURS (JOUR, SORTE, ENTITE_RAISOC, MONTANT, BIENS, SANS_PART)
SELECT JOUR, SORTE, ENTITE_RAISOC, SUM(M), 0, 0
FROM (SELECT CAST(DF_DATE AS DATE) AS JOUR, ENTITE_RAISOC,
             CASE WHEN DF_TYPE = 'DV' AND COALESCE(DF_DEV_FACT, 'F') <> 'T' THEN 11
                  WHEN DF_TYPE = 'BC' AND COALESCE(DF_DEV_FACT, 'F') <> 'T' THEN 12
                  WHEN DF_TYPE = 'FA' AND COALESCE(DF_VALIDE, 'F') <> 'T' THEN 13
                  WHEN DF_TYPE = 'FA' AND COALESCE(DF_REGLEE, 'F') <> 'T' THEN 14
                  WHEN DF_TYPE = 'AV' AND DF_VALIDE = 'T' AND COALESCE(DF_REGLEE, 'F') <> 'T' THEN 15 END AS SORTE,
             IIF(DF_TYPE = 'AV', -1, 1) * COALESCE(DF_MONTANT, 0) AS M
      FROM FACTDEV WHERE DF_DATE IS NOT NULL AND COALESCE(DF_ANNULEE, 'F') <> 'T'
      UNION ALL
      SELECT CAST(DF_DATE_REGLEE AS DATE), ENTITE_RAISOC, 16, 1 FROM FACTDEV
      WHERE DF_TYPE = 'FA' AND DF_REGLEE = 'T' AND DF_DATE_REGLEE IS NOT NULL AND COALESCE(DF_ANNULEE, 'F') <> 'T'
        AND COALESCE(DF_DEBOURS, 'F') <> 'T'
      UNION ALL
      SELECT CAST(RC_DATE AS DATE), ENTITE_RAISOC,
             CASE WHEN RC_TYP_REC = 'GAINSDIV' THEN 21 WHEN RC_TYP_REC = 'PERTE' THEN 22
                  WHEN COALESCE(DF_NUM, '') = '' AND COALESCE(DF_DEBOURS, 'F') <> 'T'
                       AND COALESCE(RC_TYP_REC, 'RECETTE') NOT IN ('RECETTE', 'DEBOURS', 'TVA') THEN 23 END,
             IIF(RC_TYP_REC IN ('GAINSDIV', 'PERTE'), ABS(COALESCE(RC_MONTANT, 0)),
                 COALESCE(RC_MONTANT_HT, COALESCE(RC_MONTANT, 0) - COALESCE(RC_MONTANT_TVA, 0)))
      FROM RECETTE WHERE RC_DATE IS NOT NULL) X
WHERE SORTE IS NOT NULL AND JOUR IS NOT NULL
GROUP BY JOUR, SORTE, ENTITE_RAISOC;

--@routines
-- The sums of the receipts already written.
INSERT INTO SOMMES_RECETTES_JOURS (JOUR, SORTE, ENTITE_RAISOC, MONTANT, BIENS, SANS_PART)
SELECT JOUR, SORTE, ENTITE_RAISOC, SUM(M), SUM(IIF(P IS NULL, 0, M * P)), SUM(IIF(P IS NULL, M, 0))
FROM (SELECT CAST(R.RC_DATE AS DATE) AS JOUR, SORTE_RECETTE(NULLIF(R.DF_NUM, ''), R.TYPE_DF) AS SORTE, R.ENTITE_RAISOC,
             MONTANT_RECETTE_COMPTE(R.TYPE_DF, R.RC_TYP_REC, R.DF_DEBOURS, R.RC_MONTANT_HT, R.RC_MONTANT, R.RC_MONTANT_TVA) AS M,
             PART_STOCKEE_RECETTE(NULLIF(R.DF_NUM, ''), R.TYPE_DF) AS P
      FROM RECETTE R WHERE R.RC_DATE IS NOT NULL) X
WHERE M IS NOT NULL
GROUP BY JOUR, SORTE, ENTITE_RAISOC;
INSERT INTO SOMMES_RECETTES_JOURS (JOUR, SORTE, ENTITE_RAISOC, MONTANT, BIENS, SANS_PART)
SELECT CAST(RC_DATE AS DATE), 24, ENTITE_RAISOC, SUM(RC_MONTANT_HT * POIDS_CA_RECETTE(DF_NUM, TYPE_DF)), 0, 0
FROM RECETTE
WHERE RC_DATE IS NOT NULL AND RC_MONTANT_HT IS NOT NULL AND DF_NUM IS NOT NULL
GROUP BY 1, 3
HAVING SUM(RC_MONTANT_HT * POIDS_CA_RECETTE(DF_NUM, TYPE_DF)) <> 0;
