-- The recomputation of the tariffs takes the rates of the fiscal year the
-- program works in, as the article card does, and never rewrites the stored
-- charges of a year whose rates are not known. It runs as one statement over
-- the articles whose tariffs, prices, type or eco-participation were written
-- since the last run (the triggers below note them), or over every article
-- when the rates or the options differ from those of the last run.

CREATE TABLE ART_TARIF_A_CALCULER (
  ID        BIGINT NOT NULL,
  ART_CODE  VARCHAR(15),
  CONSTRAINT PK_ART_TARIF_A_CALCULER PRIMARY KEY (ID)
);

CREATE INDEX IX_ART_TARIF_A_CALCULER_CODE ON ART_TARIF_A_CALCULER (ART_CODE);

CREATE SEQUENCE GEN_ART_TARIF_A_CALCULER;

ALTER TABLE ART_TARIF_CALCUL DROP ECRITURES;

DROP SEQUENCE GEN_ECRITURES_TARIFS;

-- Charges stored before this version were taken at the calendar year's rates:
-- the next run takes up every tariff.
DELETE FROM ART_TARIF_CALCUL;
