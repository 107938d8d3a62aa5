-- The opening entry sums the year's balance-sheet lines walking an index in
-- the order of account and third party: the year is no longer sorted, so the
-- engine's memory stays the same whatever the number of lines. Only the few
-- sums per account and third party are grouped again for 411 and 401.
CREATE INDEX IX_TRANSFERT_COMPTA_TIERS ON TRANSFERT_COMPTA (ID_EXERCICE, CODE_COMPTE, CLI_CODE, FOU_CODE);
