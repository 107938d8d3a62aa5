-- The training contribution of a liberal profession where the rules of the
-- years up to 2022 say nothing: the official 0.2 % of the liberal professions,
-- for a regulated profession from 2012 and for every liberal profession from
-- 2023, attached to the SSI or not. A forced year keeps what the user gave it.

SET TERM ^ ;

ALTER PROCEDURE CONT_FORM_SSI (ACTIVITE INTEGER, WDT_DEBUT_ACT TIMESTAMP, WSSI CHAR(1), WANNEE_SSI INTEGER,
                               ANNEE INTEGER = NULL, ENT_ALSACE CHAR(1) = 'F')
RETURNS (TX_CONT_FORM DOUBLE PRECISION)
AS
BEGIN
  TX_CONT_FORM = NULL;
  IF (ANNEE IS NULL) THEN
    EXIT;
  IF (ACTIVITE BETWEEN 0 AND 4 OR ACTIVITE BETWEEN 10 AND 14) THEN
    TX_CONT_FORM = IIF(ANNEE < 2011, 0, IIF(ANNEE < 2017 AND ENT_ALSACE = 'T', 0.17, 0.3));
  ELSE IF (ACTIVITE BETWEEN 20 AND 24 OR ACTIVITE BETWEEN 30 AND 34) THEN
    TX_CONT_FORM = IIF(ANNEE < 2011, 0, 0.1);
  ELSE IF (ACTIVITE IN (45, 46, 47, 55, 56, 57)) THEN
    TX_CONT_FORM = IIF(ANNEE < 2011, 0, 0.2);
  ELSE IF (ACTIVITE IN (5, 6, 7, 15, 16, 17, 65, 66, 67)) THEN
  BEGIN
    IF (ANNEE < 2011) THEN
      TX_CONT_FORM = 0;
    ELSE IF (ANNEE < 2018 OR ANNEE >= 2023) THEN
      TX_CONT_FORM = 0.2;
    ELSE IF (ANNEE = 2018) THEN
      TX_CONT_FORM = IIF(WDT_DEBUT_ACT >= TIMESTAMP '2018-01-01 00:00' OR (WSSI = 'T' AND WANNEE_SSI = 2018), 0.2, 0.1);
    ELSE IF (ANNEE = 2019) THEN
      TX_CONT_FORM = IIF(WDT_DEBUT_ACT >= TIMESTAMP '2019-01-01 00:00', IIF(WSSI = 'T', 0.2, 0.1),
                         IIF(WSSI = 'T' AND WANNEE_SSI <= 2019, 0.2, 0.1));
    ELSE
      TX_CONT_FORM = IIF(WSSI = 'T' AND WANNEE_SSI >= 2019, 0.2, 0.1);
  END
END
^

SET TERM ; ^
