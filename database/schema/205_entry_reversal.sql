-- The reversal of a manual entry, and the order in which the list of
-- manual entries reads them: by date, then number, straight from the index
-- so that the first rows come without sorting the whole table.

CREATE EXCEPTION E_CONTREPASSATION 'Contrepassation de l''écriture impossible';

CREATE INDEX IX_ECRITURE_JOURNAL_DATE ON ECRITURE_JOURNAL (DATE_PIECE, ID);
