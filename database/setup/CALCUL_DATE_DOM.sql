-- The overseas sub-periods from the start of activity: the first runs to the
-- end of the third calendar quarter after the one of the start, the second
-- over the four quarters that follow, the third from the next day on.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE CALCUL_DATE_DOM
RETURNS (DATE_1 TIMESTAMP, DATE_2 TIMESTAMP, DATE_3 TIMESTAMP)
AS
DECLARE VARIABLE DEBUT DATE;
BEGIN
  SELECT FIRST 1 CAST(COALESCE(DATE_DEB_ACCRE, DT_DEBUT_ACT) AS DATE) FROM ENTREPRISE INTO :DEBUT;
  DATE_1 = FIN_TRIMESTRES(DEBUT, 3);
  DATE_2 = FIN_TRIMESTRES(DEBUT, 7);
  DATE_3 = DATEADD(1 DAY TO DATE_2);
END^

SET TERM ; ^
