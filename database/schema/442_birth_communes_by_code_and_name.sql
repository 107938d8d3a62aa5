-- A code that a merger kept for a new commune and its delegated one names two
-- communes of birth, so a commune is known by its code and its name; overseas
-- departments take three characters ("971").

ALTER TABLE SAP_COMMUNE DROP CONSTRAINT PK_SAP_COMMUNE;

ALTER TABLE SAP_COMMUNE
  ALTER COLUMN LIBELLE_COMMUNE SET NOT NULL,
  ALTER COLUMN CODE_DEPARTEMENT TYPE VARCHAR(3);

ALTER TABLE SAP_COMMUNE ADD CONSTRAINT PK_SAP_COMMUNE PRIMARY KEY (CODE, LIBELLE_COMMUNE);
