-- Backups made by the program, newest first in the restore list. The
-- identifier comes from the generator. The restore routine reads an
-- identifier of 0 or less as a file chosen by hand, so a stored row never
-- keeps one.
CREATE SEQUENCE GEN_SAUVEGARDE_ID;

CREATE TABLE SAUVEGARDE (
  ID           INTEGER NOT NULL,
  DATE_SVG     TIMESTAMP,
  DATE_REST    TIMESTAMP,
  CHEMIN       VARCHAR(250),
  NOM_FIC      VARCHAR(70),
  VERSION_APP  VARCHAR(40),
  VERSION_MOT  VARCHAR(40),
  CONSTRAINT PK_SAUVEGARDE PRIMARY KEY (ID)
);

SET TERM ^ ;
CREATE TRIGGER SAUVEGARDE_BI FOR SAUVEGARDE
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.ID IS NULL OR NEW.ID <= 0) THEN
    NEW.ID = NEXT VALUE FOR GEN_SAUVEGARDE_ID;
END
^
SET TERM ; ^
