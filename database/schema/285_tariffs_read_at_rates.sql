-- The charges, net price and margins of a tariff are computed when they are
-- read, from its stored prices and the rates in force for the year of the
-- last recomputation (the fiscal year the program works in): a change of
-- rates (a new year, a forced year, a change of activity) writes nothing per
-- article. The recomputation only notes the year
-- and options, and writes the tariffs written since its last run (and every
-- tariff when an option changes), so that the stored figures of a tariff a
-- user wrote stay filled.

ALTER TABLE ART_TARIF_CALCUL ADD ANNEE INTEGER;

ALTER TABLE ART_TARIF_CALCUL DROP B_COTIS, DROP B_CONT_FORM, DROP B_FC, DROP S_COTIS, DROP S_CONT_FORM, DROP S_FC;

-- The tariffs of a database made before this version are taken up whole by
-- the next recomputation.
DELETE FROM ART_TARIF_CALCUL;
