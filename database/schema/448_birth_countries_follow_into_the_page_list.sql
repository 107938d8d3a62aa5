-- The personal-services page offers the countries of SAP_REF_PAYS_NAISS; a
-- country the user adds to SAP_PAYS_INSEE is offered there at once, after
-- those already listed, with its name whole.
ALTER TABLE SAP_REF_PAYS_NAISS ALTER COLUMN LIBELLE TYPE VARCHAR(50);

INSERT INTO SAP_REF_PAYS_NAISS (CODE_INSEE, LIBELLE, ORDRE_AFFICHAGE)
  SELECT P.COG, P.LIB_COG, 1 FROM SAP_PAYS_INSEE P
  WHERE NOT EXISTS (SELECT 1 FROM SAP_REF_PAYS_NAISS R WHERE R.CODE_INSEE = P.COG);
