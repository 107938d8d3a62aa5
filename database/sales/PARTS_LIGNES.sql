-- The weight of each line of a document in its split between goods
-- (TYPE_ART Biens) and services, as MNT_BIENS_SERV weighs it: before VAT,
-- after the line's own discounts; the document's discount takes the same
-- share of both, so it leaves the split as it is.
CREATE OR ALTER VIEW PARTS_LIGNES (DF_NUM, DF_TYPE, BIENS, VALEUR) AS
SELECT L.DF_NUM, L.DF_TYPE, IIF(L.TYPE_ART = 'Biens', 1, 0),
       (IIF(COALESCE(F.FACTURER_TTC, IIF(F.DF_DEBOURS = 'T', 'T', 'F')) = 'T', COALESCE(L.ART_PU, 0), COALESCE(L.ART_PU_HT, 0))
        * COALESCE(L.ART_QTE, 0) * IIF(L.DF_TYPE_REMISE = 'P', 1 - COALESCE(L.DF_REMISE, 0) / 100, 1)
        - IIF(L.DF_TYPE_REMISE = 'M', COALESCE(L.DF_REMISE, 0), 0))
       / IIF(COALESCE(F.FACTURER_TTC, IIF(F.DF_DEBOURS = 'T', 'T', 'F')) = 'T', 1 + TAUX_TVA_CODE(L.DF_TYPE_TVA) / 100, 1)
FROM LIGNE_DF L JOIN FACTDEV F ON F.DF_NUM = L.DF_NUM AND F.DF_TYPE = L.DF_TYPE
WHERE COALESCE(L.DF_TYPE_REMISE, '') IN ('A', 'M', 'P') OR COALESCE(F.DF_TYPE_REMISE, 'A') NOT IN ('M', 'P');
