-- The procedures of the contribution rates. Every rate comes from the official
-- figures of TAUX_OFFICIELS through the series that TAUX_ACTIVITES gives each
-- activity code: the recomputation of the rates by year, the default rates of
-- a year, the ACRE defaults and the training contribution all read them here.

INSERT INTO CONT_FORM_PRO (ANNEE, TX_CONT_FORM, FORCER_TAUX)
WITH RECURSIVE ANNEES AS (SELECT 2009 AS ANNEE FROM RDB$DATABASE UNION ALL SELECT ANNEE + 1 FROM ANNEES WHERE ANNEE < 2026)
SELECT A.ANNEE, 0, 'F'
FROM ANNEES A
WHERE NOT EXISTS (SELECT 1 FROM CONT_FORM_PRO C WHERE C.ANNEE = A.ANNEE);

--@routines
-- Every database holds the years 2009 to 2026, unforced, with their ceilings:
-- the rates come from the company's activity at its first recomputation.
INSERT INTO PERIODES (ANNEE, BIENS_SEUIL, SERV_SEUIL, VALEUR_CA, FORCER_TAUX)
WITH RECURSIVE ANNEES AS (SELECT 2009 AS ANNEE FROM RDB$DATABASE UNION ALL SELECT ANNEE + 1 FROM ANNEES WHERE ANNEE < 2026)
SELECT A.ANNEE, TAUX_SERIE('SEUIL_B', PREMIER_JANVIER(A.ANNEE)), TAUX_SERIE('SEUIL_S', PREMIER_JANVIER(A.ANNEE)), 2, 'F'
FROM ANNEES A
WHERE NOT EXISTS (SELECT 1 FROM PERIODES P WHERE P.ANNEE = A.ANNEE);
