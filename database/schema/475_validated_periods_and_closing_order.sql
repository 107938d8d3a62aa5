-- The validated part of a year is the period the user validated, kept by
-- its end date when the validation runs: a day of it takes no posting,
-- whatever road writes it, even after its last validated entry. The
-- opening entry, validated as it comes from a closed year, no longer
-- closes its first day to the year's own operations.
--
-- The recomputation deletes only what it can write back: an entry not
-- validated but dated inside a validated period stays as it is, with its
-- operation marked posted.
--
-- A year closes only once every earlier year of the company is closed, so
-- that each opening entry is written from a year that changes no more.

CREATE TABLE EXERCICE_VALIDATION (
  ID_EXERCICE       INTEGER NOT NULL,
  DATE_FIN_VALIDEE  DATE NOT NULL,
  CONSTRAINT PK_EXERCICE_VALIDATION PRIMARY KEY (ID_EXERCICE),
  CONSTRAINT FK_EXERCICE_VALIDATION FOREIGN KEY (ID_EXERCICE) REFERENCES EXERCICES (ID) ON DELETE CASCADE
);

-- A base validated before: its period ends on its last validated entry,
-- the opening entry left out.
INSERT INTO EXERCICE_VALIDATION (ID_EXERCICE, DATE_FIN_VALIDEE)
SELECT T.ID_EXERCICE, MAX(CAST(T.DATE_PIECE AS DATE))
FROM TRANSFERT_COMPTA T
JOIN EXERCICES X ON X.ID = T.ID_EXERCICE
WHERE T.VALIDDATE >= TIMESTAMP '1900-01-01 00:00:00' AND T.DATE_PIECE IS NOT NULL
  AND NOT (T.JOURNAL = 'AN' AND T.DF_NUM = 'A-NOUVEAUX')
GROUP BY T.ID_EXERCICE;
