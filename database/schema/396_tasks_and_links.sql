-- The priorities of a task of the to-do list, read only by the program,
-- which shows their labels; a new task is "Normal".
CREATE TABLE PRIORITE (
  ID        INTEGER NOT NULL,
  PRIORITE  VARCHAR(20),
  CONSTRAINT PK_PRIORITE PRIMARY KEY (ID)
);

INSERT INTO PRIORITE (ID, PRIORITE) VALUES (0, 'Très basse');
INSERT INTO PRIORITE (ID, PRIORITE) VALUES (1, 'Basse');
INSERT INTO PRIORITE (ID, PRIORITE) VALUES (2, 'Normal');
INSERT INTO PRIORITE (ID, PRIORITE) VALUES (3, 'Haute');
INSERT INTO PRIORITE (ID, PRIORITE) VALUES (4, 'Très haute');

-- A link's tag names its entry of the main window's menu; the tags only
-- grow, past what a small integer holds.
ALTER TABLE LIEN_WEB ALTER COLUMN TAG TYPE INTEGER;

CREATE SEQUENCE GEN_LIEN_WEB_TAG;
