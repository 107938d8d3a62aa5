-- Numbers that two workstations may draw at once.
--
-- Receipts, expenses and transfers are numbered within their fiscal year,
-- remittance slips across the database: their number only has to be unique. Each is drawn at write time from a counter of its
-- own per year, moved in a transaction of its own that commits at once, as a
-- sequence is: two savers never get one number, and a save that fails leaves
-- a hole no one minds. The counter first catches up with the rows stored
-- without it (a database of a previous edition, an import).
--
-- Sales documents and accounting entries are numbered in series that must run
-- without a hole (the FEC numbers the entries by them, and a recomputation
-- that writes the entries again gives them their numbers again): the save
-- locks the row of its series first (COMPTEUR_DOCUMENT, or the year's entries
-- in VERROU), in its own transaction, then takes the next number from the
-- stored ones. A second
-- saver waits for the lock, so it sees the first one's number; a save rolled
-- back releases the row with its number.

CREATE TABLE COMPTEUR_ID (
  NOM          VARCHAR(31) NOT NULL,
  ID_EXERCICE  INTEGER NOT NULL,
  DERNIER      INTEGER DEFAULT 0 NOT NULL,
  CONSTRAINT PK_COMPTEUR_ID PRIMARY KEY (NOM, ID_EXERCICE)
);

-- The series of a kind ("FA", "AV", "AC" ...) under one expanded prefix,
-- with the last counter drawn in it.
CREATE TABLE COMPTEUR_DOCUMENT (
  GENRE    VARCHAR(2) NOT NULL,
  PREFIXE  VARCHAR(15) NOT NULL,
  DERNIER  BIGINT DEFAULT 0 NOT NULL,
  CONSTRAINT PK_COMPTEUR_DOCUMENT PRIMARY KEY (GENRE, PREFIXE)
);
