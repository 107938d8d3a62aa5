-- Two workstations saving at once both run MAJ_MONTANT, after each save, on
-- the notes they share. When the other one took a note and committed while
-- this one was deleting it, the engine says "cannot update erased record",
-- which stopped the run and refused the save ("La mise à jour a échoué"):
-- the note is gone because the other one computed its document, so it is
-- passed over as a note the other one holds.

SET TERM ^ ;

ALTER PROCEDURE MAJ_MONTANT
AS
DECLARE VARIABLE NUM VARCHAR(15);
DECLARE VARIABLE TYPE_DF VARCHAR(2);
BEGIN
  FOR SELECT DISTINCT DF_NUM, DF_TYPE FROM FACTDEV_A_CALCULER INTO :NUM, :TYPE_DF
  DO
  BEGIN
    -- A block without a handler of its own: an error in it undoes all of it.
    BEGIN
      DELETE FROM FACTDEV_A_CALCULER WHERE DF_NUM = :NUM AND DF_TYPE = :TYPE_DF;
      IF (ROW_COUNT > 0) THEN
        EXECUTE PROCEDURE ECRIRE_MONTANTS_DOCUMENT(:NUM, :TYPE_DF);
    END
    WHEN ANY DO
    BEGIN
      -- lock_conflict, update_conflict, deadlock, and the erased record (a message of its own)
      IF (GDSCODE NOT IN (335544345, 335544451, 335544336, 335544382)) THEN
        EXCEPTION;
    END
  END
END
^

SET TERM ; ^
