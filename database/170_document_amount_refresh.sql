-- The stored totals of a sales document (DF_MONTANT excluding VAT,
-- DF_MONTANT_TVA, DF_MONTANT_TTC) follow its lines, its options row and its
-- global discount. The triggers below note each document whose amounts may
-- have moved; MAJ_MONTANT, run after every save and before the lists show
-- these columns, computes the noted documents alone, so that its cost does
-- not grow with the years of documents kept.

-- A row per change noted, not per document: two workstations noting the
-- same document never collide on a key. A transaction notes a document once
-- (ID_TRANSACTION), however many of its lines it writes.
CREATE TABLE FACTDEV_A_CALCULER (
  ID              BIGINT NOT NULL,
  DF_NUM          VARCHAR(15) NOT NULL,
  DF_TYPE         VARCHAR(2) NOT NULL,
  ID_TRANSACTION  BIGINT NOT NULL,
  CONSTRAINT PK_FACTDEV_A_CALCULER PRIMARY KEY (ID)
);

CREATE INDEX IX_FACTDEV_A_CALCULER_DOC ON FACTDEV_A_CALCULER (DF_NUM, DF_TYPE);

CREATE SEQUENCE GEN_FACTDEV_A_CALCULER;

SET TERM ^ ;

-- A credit note on a deposit has no lines: its amounts are the deposit's,
-- written by the procedures that make it.
CREATE PROCEDURE NOTER_FACTDEV_A_CALCULER (DF_NUM VARCHAR(15), DF_TYPE VARCHAR(2))
AS
BEGIN
  IF (DF_TYPE <> 'AA' AND NOT EXISTS (SELECT 1 FROM FACTDEV_A_CALCULER
                                      WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE AND ID_TRANSACTION = CURRENT_TRANSACTION)) THEN
    INSERT INTO FACTDEV_A_CALCULER (ID, DF_NUM, DF_TYPE, ID_TRANSACTION)
    VALUES (NEXT VALUE FOR GEN_FACTDEV_A_CALCULER, :DF_NUM, :DF_TYPE, CURRENT_TRANSACTION);
END
^

-- A row of a document written, with its key before (null for an insert)
-- and after (null for a delete): the document it left is noted, and the one
-- it is in when it came in or when MONTANTS says that a column of the
-- amounts moved.
CREATE PROCEDURE NOTER_ECRITURE_DOCUMENT (
  ANC_NUM VARCHAR(15), ANC_TYPE VARCHAR(2), DF_NUM VARCHAR(15), DF_TYPE VARCHAR(2), MONTANTS BOOLEAN)
AS
DECLARE VARIABLE DEPLACEE BOOLEAN;
BEGIN
  DEPLACEE = ANC_NUM IS DISTINCT FROM DF_NUM OR ANC_TYPE IS DISTINCT FROM DF_TYPE;
  IF (ANC_NUM IS NOT NULL AND DEPLACEE) THEN
    EXECUTE PROCEDURE NOTER_FACTDEV_A_CALCULER(:ANC_NUM, :ANC_TYPE);
  IF (DF_NUM IS NOT NULL AND (DEPLACEE OR MONTANTS)) THEN
    EXECUTE PROCEDURE NOTER_FACTDEV_A_CALCULER(:DF_NUM, :DF_TYPE);
END
^

-- The columns watched are those LIGNES_MONTANTS_DOCUMENT reads for the
-- totals. A header's are not its stored totals: MAJ_MONTANT's own writes
-- note nothing. A renamed document is noted under its new number.
CREATE TRIGGER LIGNE_DF_MONTANTS FOR LIGNE_DF
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  EXECUTE PROCEDURE NOTER_ECRITURE_DOCUMENT(OLD.DF_NUM, OLD.DF_TYPE, NEW.DF_NUM, NEW.DF_TYPE,
    NEW.ART_QTE IS DISTINCT FROM OLD.ART_QTE OR NEW.ART_PU IS DISTINCT FROM OLD.ART_PU
    OR NEW.ART_PU_HT IS DISTINCT FROM OLD.ART_PU_HT OR NEW.DF_MNT_LIG_HT IS DISTINCT FROM OLD.DF_MNT_LIG_HT
    OR NEW.DF_TYPE_REMISE IS DISTINCT FROM OLD.DF_TYPE_REMISE OR NEW.DF_REMISE IS DISTINCT FROM OLD.DF_REMISE
    OR NEW.DF_TYPE_TVA IS DISTINCT FROM OLD.DF_TYPE_TVA);
END
^

CREATE TRIGGER FACTOPT_MONTANTS FOR FACTOPT
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  EXECUTE PROCEDURE NOTER_ECRITURE_DOCUMENT(OLD.DF_NUM, OLD.DF_TYPE, NEW.DF_NUM, NEW.DF_TYPE,
    NEW.DF_FRAIS_PORT IS DISTINCT FROM OLD.DF_FRAIS_PORT OR NEW.DF_FRAIS_DOSSIER IS DISTINCT FROM OLD.DF_FRAIS_DOSSIER
    OR NEW.REM_FDP IS DISTINCT FROM OLD.REM_FDP OR NEW.REM_FDD IS DISTINCT FROM OLD.REM_FDD
    OR NEW.DF_TYPE_TVA_PORT IS DISTINCT FROM OLD.DF_TYPE_TVA_PORT OR NEW.DF_TYPE_TVA_DOSSIER IS DISTINCT FROM OLD.DF_TYPE_TVA_DOSSIER);
END
^

CREATE TRIGGER FACTDEV_MONTANTS FOR FACTDEV
ACTIVE AFTER INSERT OR UPDATE POSITION 0
AS
BEGIN
  EXECUTE PROCEDURE NOTER_ECRITURE_DOCUMENT(OLD.DF_NUM, OLD.DF_TYPE, NEW.DF_NUM, NEW.DF_TYPE,
    NEW.DF_TYPE_REMISE IS DISTINCT FROM OLD.DF_TYPE_REMISE OR NEW.DF_REMISE IS DISTINCT FROM OLD.DF_REMISE
    OR NEW.FACTURER_TTC IS DISTINCT FROM OLD.FACTURER_TTC OR NEW.DF_DEBOURS IS DISTINCT FROM OLD.DF_DEBOURS);
END
^

-- Each noted document once: its notes deleted first, then its totals read
-- from MONTANTS_DOCUMENT and written where they differ to the cent. The
-- excluding-VAT total is the total including VAT less the VAT, as the
-- posting of a sale balances it. A document deleted since it was noted (or
-- the old number of a renamed one) only loses its notes.
-- Two workstations may run this at once and a header may be held by the one
-- saving it; with no-wait transactions a lock fails at once. Each document
-- is a block of its own: a lock on its notes (another run took them) or on
-- its header undoes the block, which leaves the document noted for the next
-- run, and the handler around it lets the run go on. Deleting the notes before reading the lines
-- means that every change whose note goes was committed before it is read;
-- a change committed later left a note of its own.
CREATE PROCEDURE MAJ_MONTANT
AS
DECLARE VARIABLE NUM VARCHAR(15);
DECLARE VARIABLE TYPE_DF VARCHAR(2);
DECLARE VARIABLE HT DOUBLE PRECISION;
DECLARE VARIABLE TVA DOUBLE PRECISION;
DECLARE VARIABLE TTC DOUBLE PRECISION;
BEGIN
  FOR SELECT DISTINCT DF_NUM, DF_TYPE FROM FACTDEV_A_CALCULER INTO :NUM, :TYPE_DF
  DO
  BEGIN
    -- A block without a handler of its own: an error in it undoes all of it.
    BEGIN
      DELETE FROM FACTDEV_A_CALCULER WHERE DF_NUM = :NUM AND DF_TYPE = :TYPE_DF;
      IF (ROW_COUNT > 0) THEN
      BEGIN
        SELECT TOTAL_TVA, TOTAL_TTC FROM MONTANTS_DOCUMENT(:NUM, :TYPE_DF, NULL) INTO :TVA, :TTC;
        HT = ARRONDI_CENTIMES(TTC - TVA);
        UPDATE FACTDEV SET DF_MONTANT = :HT, DF_MONTANT_TVA = :TVA, DF_MONTANT_TTC = :TTC
        WHERE DF_NUM = :NUM AND DF_TYPE = :TYPE_DF
          AND (ARRONDI_CENTIMES(DF_MONTANT) IS DISTINCT FROM :HT OR ARRONDI_CENTIMES(DF_MONTANT_TVA) IS DISTINCT FROM :TVA
               OR ARRONDI_CENTIMES(DF_MONTANT_TTC) IS DISTINCT FROM :TTC);
      END
    END
    WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock DO
    BEGIN
    END
  END
END
^

SET TERM ; ^
