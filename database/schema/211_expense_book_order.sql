-- The expenses list reads the expense book newest first, a packet at a time: the expenses and the
-- receipts of an expense type are each read in the order of a descending date index and merged,
-- so that the first rows come without sorting the whole period. The filters are those of the
-- list: ENTITE and NOM (upper case) empty for none, HORS_DEBOURS 'T' to leave the disbursements out.
CREATE DESCENDING INDEX IX_ACHAT_DATE_DESC ON ACHAT (AC_DATE);
CREATE DESCENDING INDEX IX_RECETTE_DATE_DESC ON RECETTE (RC_DATE);
