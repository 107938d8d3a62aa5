SET TERM ^ ;

CREATE OR ALTER PROCEDURE SUPP_JOURNAL (JOURNAL VARCHAR(5))
RETURNS (SUPP_POSSIBLE CHAR(1), MOTIF VARCHAR(200))
AS
DECLARE VARIABLE COMPTE VARCHAR(20);
BEGIN
  SUPP_POSSIBLE = 'F';
  IF (TRIM(:JOURNAL) IN ('60', '70', 'OD', 'RP', 'BQ', 'AN')) THEN
  BEGIN
    MOTIF = 'Le journal ' || TRIM(:JOURNAL) || ' reçoit les écritures du programme, <B>suppression impossible</B>';
    EXIT;
  END
  SELECT FIRST 1 RBA_NOM FROM BANQUE
  WHERE TRIM(COALESCE(NULLIF(TRIM(JOURNAL), ''), 'BQ')) = TRIM(:JOURNAL)
  ORDER BY RBA_NOM
  INTO :COMPTE;
  IF (COMPTE IS NOT NULL) THEN
  BEGIN
    MOTIF = 'Le journal ' || TRIM(:JOURNAL) || ' est celui du compte de trésorerie ' || TRIM(:COMPTE)
      || ', <B>suppression impossible</B>';
    EXIT;
  END
  IF (EXISTS (SELECT 1 FROM TRANSFERT_COMPTA WHERE JOURNAL = :JOURNAL)
      OR EXISTS (SELECT 1 FROM PLAN_COMPTABLE WHERE CODE_JOURNAUX = :JOURNAL)) THEN
  BEGIN
    MOTIF = 'Ce journal est utilisé dans l''application, <B>suppression impossible</B>';
    EXIT;
  END
  SUPP_POSSIBLE = 'T';
END^

SET TERM ; ^
