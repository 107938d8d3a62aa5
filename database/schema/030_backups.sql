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
