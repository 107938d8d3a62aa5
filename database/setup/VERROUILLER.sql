-- The wait ends when the holder ends: if it committed, the row is taken
-- again from its version (the engine tells that as an update conflict, or
-- as a duplicate when the holder was creating the row). Still held past the
-- transaction's lock timeout, or in a transaction that does not wait, REFUS
-- tells the user.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE VERROUILLER (NOM VARCHAR(15), CLE VARCHAR(31), REFUS VARCHAR(255))
AS
DECLARE VARIABLE ATTENTE INTEGER;
DECLARE VARIABLE FIN TIMESTAMP;
BEGIN
  ATTENTE = CAST(RDB$GET_CONTEXT('SYSTEM', 'LOCK_TIMEOUT') AS INTEGER);
  -- The engine's timer may end a wait a little before its second.
  FIN = DATEADD(ATTENTE * 1000 - 500 MILLISECOND TO CAST('NOW' AS TIMESTAMP));
  WHILE (1 = 1) DO
  BEGIN
    BEGIN
      UPDATE OR INSERT INTO VERROU (NOM, CLE) VALUES (:NOM, :CLE) MATCHING (NOM, CLE);
      LEAVE;
      WHEN ANY DO
      BEGIN
        -- lock_conflict, deadlock, update_conflict, and the row another one was creating
        IF (GDSCODE NOT IN (335544345, 335544336, 335544451, 335544665, 335544349, 335544510)) THEN
          EXCEPTION;
        IF (ATTENTE = 0 OR (ATTENTE > 0 AND CAST('NOW' AS TIMESTAMP) >= FIN)) THEN
          EXCEPTION E_VERROU :REFUS;
      END
    END
  END
END^

SET TERM ; ^
