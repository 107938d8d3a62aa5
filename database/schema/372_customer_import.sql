-- The import of one customer from a spreadsheet row: the customer inserted
-- under its code (RESULTAT "I") or updated when the code exists ("M"), with
-- its phones, its billing and delivery addresses, the contacts the row names,
-- and its prospect origin created when it is new. The caller runs each row
-- behind a savepoint of its own, so that a row is written whole or not at
-- all.
--
-- An update keeps the customer's discount and payment type, which no sheet
-- carries. The origin is created last: one the list of origins cannot hold
-- refuses the row with everything written before it.

-- The legal category the import gives a customer whose sheet names none the
-- program knows; it stays, as customers use it.
INSERT INTO CIVILITES (CODE_CIV, LIB_CIV, CIV_PRO, SUPP_POSS) VALUES ('IMP', 'Importation', 0, 'F');
