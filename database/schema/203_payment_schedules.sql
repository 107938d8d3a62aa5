-- The instalments generated from the payment schedules: one link per expense written, in the
-- fiscal year of the expense (expense numbers start again in each year).
CREATE TABLE ECHEANCIER_DETAIL (
  EXERCICE     SMALLINT NOT NULL,
  AC_ID        INTEGER NOT NULL,
  ECHEANCE_ID  INTEGER NOT NULL,
  PERIODE      CHAR(2),
  CONSTRAINT PK_ECHEANCIER_DETAIL PRIMARY KEY (EXERCICE, AC_ID)
);

CREATE INDEX IX_ECHEANCIER_DETAIL_ECHEANCE ON ECHEANCIER_DETAIL (ECHEANCE_ID);
