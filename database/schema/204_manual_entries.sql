-- The identifier of a new manual entry of a fiscal year. It is drawn when the
-- entry's header is created, long before the entry is stored (if ever), so
-- each call gives a number of its own; one past the year's highest stored
-- entry at least, whatever wrote that entry.

CREATE SEQUENCE GEN_ID_ECRITURE;
