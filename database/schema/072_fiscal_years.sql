-- Fiscal years. The identifier comes from the procedure that numbers
-- them, not from a generator. Only the dates of a year matter, their time
-- part stays at midnight. A new year is open and not the default one.
CREATE TABLE EXERCICES (
  ID          INTEGER NOT NULL,
  DT_DEB_EX   TIMESTAMP,
  DT_FIN_EX   TIMESTAMP,
  EX_CLOTURE  CHAR(1) DEFAULT 'F',
  EX_DEFAULT  CHAR(1) DEFAULT 'F',
  -- M monthly, T quarterly contribution periods
  PER_CALC    CHAR(1),
  CONSTRAINT PK_EXERCICES PRIMARY KEY (ID)
);
