-- Number of a new follow-up type. Each call takes a fresh value of a
-- sequence, so two types added before either is saved never share a
-- number. The sequence first catches up with the types already stored,
-- which a database imported from a previous edition brings without it.

CREATE SEQUENCE GEN_SUIVI_ID;
