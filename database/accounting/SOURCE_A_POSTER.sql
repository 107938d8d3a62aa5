-- Whether a recomputation still has to post a receipt, an expense (a
-- payment's fee is one) or a transfer, decided under the lock of that
-- source, held to the end of the caller's transaction: one that another
-- workstation posted since the recomputation read its list is left as it
-- is. (A window posting one again over its entry does not ask.)
SET TERM ^ ;

CREATE OR ALTER PROCEDURE SOURCE_A_POSTER (SOURCE VARCHAR(10), EXERCICE INTEGER, ID INTEGER, ORDRE INTEGER)
RETURNS (A_POSTER CHAR(1))
AS
DECLARE VARIABLE POSTEE CHAR(1);
BEGIN
  EXECUTE PROCEDURE VERROUILLER(:SOURCE, :EXERCICE || '-' || :ID || '-' || COALESCE(:ORDRE, 0), 'Enregistrement verrouillé par un autre poste');
  IF (SOURCE = 'RECETTE') THEN
    SELECT TRANSFERT_COMPTA FROM RECETTE WHERE ID_EXERCICE = :EXERCICE AND ID = :ID AND ORDER_ID = :ORDRE INTO :POSTEE;
  ELSE IF (SOURCE = 'ACHAT') THEN
    SELECT BASCULE_COMPTA FROM ACHAT WHERE ID_EXERCICE = :EXERCICE AND ID = :ID AND ORDER_ID = :ORDRE INTO :POSTEE;
  ELSE IF (SOURCE = 'VIREMENT') THEN
    SELECT TRANSFERT_COMPTA FROM VIREMENT WHERE ID_EXERCICE = :EXERCICE AND ID_VIREMENT = :ID INTO :POSTEE;
  ELSE
    EXCEPTION E_TRANSFERT_COMPTA 'Origine d''écriture inconnue : ' || COALESCE(:SOURCE, '');
  A_POSTER = IIF(POSTEE IS NOT DISTINCT FROM 'T', 'F', 'T');
END^

SET TERM ; ^
