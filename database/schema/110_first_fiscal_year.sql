-- The dates of the first fiscal year as the settings keep them beside the
-- fiscal years, for the accounting transfer: the date zero (30/12/1899) when
-- the user gave none.
ALTER TABLE EXERCICES ADD DT_DEB_PREM_EX TIMESTAMP;
ALTER TABLE EXERCICES ADD DT_FIN_PREM_EX TIMESTAMP;
