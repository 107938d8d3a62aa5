-- Numbers drawn by the programs before they write a row.
--
-- Receipts and expenses are numbered within their fiscal year, so their next
-- number is the next free one of that year. Links and tasks are numbered
-- across the whole database: each call takes a fresh value of a sequence,
-- so two rows drawn before either is written never share a number. The
-- sequence first catches up with the rows already stored, which a database
-- imported from a previous edition brings without it.

CREATE SEQUENCE GEN_LIEN_DEV_FACT_ID;
CREATE SEQUENCE GEN_LIEN_DEV_BDC_ID;
CREATE SEQUENCE GEN_NOTES_ID;
