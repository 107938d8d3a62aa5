-- The totals of the expense and receipts books sum the rows of each fiscal
-- year and type of the period straight from these indexes, the years and
-- types being the outer loop: no sort of the period's rows, no lookup of a
-- year or a type per row.
CREATE INDEX IX_ACHAT_EXERCICE_TYPE ON ACHAT (ID_EXERCICE, AC_TYPE_DEP, AC_DATE);
CREATE INDEX IX_RECETTE_EXERCICE_TYPE ON RECETTE (ID_EXERCICE, RC_TYP_REC, RC_DATE);
