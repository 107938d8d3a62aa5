-- The number of a new VAT deposit of the simplified regime.
--
-- Each call takes a fresh value of a sequence, so that two notices begun at
-- once never share a number; the sequence first catches up with the deposits
-- already stored, which a database of a previous edition brings without it.

CREATE SEQUENCE GEN_DECLA_TVA_ACOMPTE_ID;
