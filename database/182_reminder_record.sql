-- A reminder sent for an unpaid invoice: its RELANCE row (the level, the moment it was recorded,
-- whether it went by mail) and the follow-up task that notes it. One statement: both rows are
-- written, or neither.

SET TERM ^ ;

CREATE PROCEDURE VALIDE_RELANCE (NUM_FACT VARCHAR(15), MAIL CHAR(1), NUM_RELANCE SMALLINT, ID_NOTE VARCHAR(40),
  OBJET VARCHAR(50), LIB_NOTE VARCHAR(255))
AS
BEGIN
  INSERT INTO RELANCE (DF_NUM, NUMERO_ENVOI, DATE_RELANCE, ENVOI_MAIL)
  VALUES (:NUM_FACT, :NUM_RELANCE, CURRENT_TIMESTAMP, :MAIL);
  INSERT INTO NOTES (ID, SUJET, DATE_CREATION, LIB_NOTE, TERMINEE)
  VALUES (:ID_NOTE, :OBJET, CURRENT_TIMESTAMP, :LIB_NOTE, 'F');
END
^

SET TERM ; ^
