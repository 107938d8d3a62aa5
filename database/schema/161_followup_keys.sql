-- Follow-up types and the type and state a follow-up points to take 32-bit
-- numbers, as every growing key does. The engine changes no column that a
-- constraint indexes, so the key of SUIVI is made again around the change;
-- ID_SUIVI already reads the highest type into a 32-bit variable.

ALTER TABLE SUIVI DROP CONSTRAINT PK_SUIVI;

ALTER TABLE SUIVI ALTER COLUMN ID TYPE INTEGER;

ALTER TABLE SUIVI ADD CONSTRAINT PK_SUIVI PRIMARY KEY (ID);

ALTER TABLE CLI_SUIV
  ALTER COLUMN CLI_TYPE_SUIVI TYPE INTEGER,
  ALTER COLUMN STATUS TYPE INTEGER;
