-- The history of a customer: its documents over a period with what each one
-- received, the dashboard of its counts and amounts, and its sales by article.
-- Credit-note amounts of the dashboard are negative: a credit lowers what the
-- customer owes. A null customer code reads every customer, so that the main
-- window's dashboard reads the same figures by the same reading. A document's
-- amounts are its stored totals, which MAJ_MONTANT brings up to date before
-- the history reads them: those CALCUL_MONTANT_FACT computes.

-- The sales by article of one customer, a row per article and kind, and the
-- fees and discounts of its documents, a row per kind. Each attachment sees
-- only its own rows: two workstations never mix their figures.
CREATE GLOBAL TEMPORARY TABLE ART_CLIENT (
  CLI_CODE        VARCHAR(7),
  ART_CODE        VARCHAR(15),
  DF_TYPE         VARCHAR(2),
  DF_MNT_TOT      DOUBLE PRECISION,
  ART_QUANTITE    DOUBLE PRECISION,
  ART_PU_MIN      DOUBLE PRECISION,
  ART_PU_MAX      DOUBLE PRECISION,
  ART_REMISE      DOUBLE PRECISION,
  MNT_REMISE_GLO  DOUBLE PRECISION,
  MNT_BRUT        DOUBLE PRECISION,
  NOMBRE_FACT     INTEGER,
  ART_MNT_ESC     DOUBLE PRECISION,
  NOMBRE_AVOIR    INTEGER
) ON COMMIT PRESERVE ROWS;

CREATE GLOBAL TEMPORARY TABLE ART_CLIENT_FFE (
  CLI_CODE        VARCHAR(7),
  DF_TYPE         VARCHAR(2),
  MNT_FDP         DOUBLE PRECISION,
  MNT_FDD         DOUBLE PRECISION,
  MNT_ESCOMPTE    DOUBLE PRECISION,
  DF_MNT_TOT_REM  DOUBLE PRECISION,
  NB_FACT         INTEGER
) ON COMMIT PRESERVE ROWS;

-- Receipts and deposit invoices are read by customer and date.
CREATE INDEX IX_RECETTE_CLIENT_DATE ON RECETTE (RC_CLI_CODE, RC_DATE);
CREATE INDEX IX_FACTACT_CLIENT_DATE ON FACTACT (CLI_CODE, DF_DATE_ACT);
