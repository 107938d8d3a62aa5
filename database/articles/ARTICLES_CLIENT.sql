-- The sales of one customer by article for one kind, FA or AV, from its
-- validated documents that are not cancelled, excluding VAT. A credit note's
-- amounts and quantities are negative, so that an article's rows of both kinds
-- add up. A line's share of the global discount and of the cash discount is
-- its share of the document's lines after their own discount, so the shares
-- of the lines add up to the document's. Lines of text (no quantity and no
-- price) are no sale. The fees, discounts and count of the documents go to
-- ART_CLIENT_FFE, positive.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE ARTICLES_CLIENT (CLI_CODE VARCHAR(7), DF_TYPE VARCHAR(2))
AS
DECLARE VARIABLE SIGNE DOUBLE PRECISION;
DECLARE VARIABLE NB_FACT INTEGER;
DECLARE VARIABLE NB_AVOIR INTEGER;
BEGIN
  DELETE FROM ART_CLIENT WHERE CLI_CODE = :CLI_CODE AND DF_TYPE = :DF_TYPE;
  DELETE FROM ART_CLIENT_FFE WHERE CLI_CODE = :CLI_CODE AND DF_TYPE = :DF_TYPE;
  SIGNE = IIF(DF_TYPE = 'AV', -1, 1);
  NB_FACT = IIF(DF_TYPE = 'AV', 0, 1);
  NB_AVOIR = IIF(DF_TYPE = 'AV', 1, 0);

  INSERT INTO ART_CLIENT (CLI_CODE, ART_CODE, DF_TYPE, DF_MNT_TOT, ART_QUANTITE, ART_PU_MIN, ART_PU_MAX, ART_REMISE, MNT_REMISE_GLO,
                          MNT_BRUT, NOMBRE_FACT, ART_MNT_ESC, NOMBRE_AVOIR)
  SELECT :CLI_CODE, ART_CODE, :DF_TYPE, :SIGNE * SUM(NET - REMISE_GLO - ESCOMPTE), :SIGNE * SUM(QTE), MIN(PU), MAX(PU), :SIGNE * SUM(BRUT - NET),
         :SIGNE * SUM(REMISE_GLO), :SIGNE * SUM(BRUT), :NB_FACT * COUNT(DISTINCT DF_NUM), :SIGNE * SUM(ESCOMPTE),
         :NB_AVOIR * COUNT(DISTINCT DF_NUM)
  FROM (SELECT DF_NUM, ART_CODE, QTE, PU, BRUT, NET,
               IIF(NET_DOCUMENT = 0, 0, NET / NET_DOCUMENT * REMISE_DOCUMENT) AS REMISE_GLO,
               IIF(NET_DOCUMENT = 0, 0, NET / NET_DOCUMENT * (NET_DOCUMENT - REMISE_DOCUMENT) * TAUX_ESCOMPTE / 100) AS ESCOMPTE
        FROM (SELECT DF_NUM, ART_CODE, QTE, PU, BRUT, NET, NET_DOCUMENT, TAUX_ESCOMPTE,
                     CASE TYPE_REMISE WHEN 'P' THEN NET_DOCUMENT * REMISE / 100 WHEN 'M' THEN REMISE ELSE 0 END AS REMISE_DOCUMENT
              FROM (SELECT DF_NUM, ART_CODE, QTE, PU, BRUT, NET, SUM(NET) OVER (PARTITION BY DF_NUM) AS NET_DOCUMENT, TYPE_REMISE, REMISE,
                           TAUX_ESCOMPTE
                    FROM (SELECT F.DF_NUM, COALESCE(L.ART_CODE, '') AS ART_CODE, COALESCE(L.ART_QTE, 0) AS QTE,
                                 COALESCE(L.ART_PU_HT, 0) AS PU, COALESCE(L.ART_PU_HT, 0) * COALESCE(L.ART_QTE, 0) AS BRUT,
                                 COALESCE(L.ART_PU_HT, 0) * COALESCE(L.ART_QTE, 0)
                                   - CASE L.DF_TYPE_REMISE
                                       WHEN 'M' THEN COALESCE(L.DF_REMISE, 0)
                                       WHEN 'P' THEN COALESCE(L.ART_PU_HT, 0) * COALESCE(L.ART_QTE, 0) * COALESCE(L.DF_REMISE, 0) / 100
                                       ELSE 0 END AS NET,
                                 F.DF_TYPE_REMISE AS TYPE_REMISE, COALESCE(F.DF_REMISE, 0) AS REMISE,
                                 COALESCE(O.DF_ESCOMPTE, 0) AS TAUX_ESCOMPTE
                          -- From the customer's documents to their lines, by their keys.
                          FROM FACTDEV F
                          LEFT JOIN LIGNE_DF L ON L.DF_NUM = F.DF_NUM AND L.DF_TYPE = F.DF_TYPE
                          LEFT JOIN FACTOPT O ON O.DF_NUM = F.DF_NUM AND O.DF_TYPE = F.DF_TYPE
                          WHERE F.CLI_CODE = :CLI_CODE AND F.DF_TYPE = :DF_TYPE AND F.DF_VALIDE = 'T'
                            AND COALESCE(F.DF_ANNULEE, 'F') <> 'T') A) B) C
        WHERE QTE <> 0 OR PU <> 0) D
  GROUP BY ART_CODE;

  INSERT INTO ART_CLIENT_FFE (CLI_CODE, DF_TYPE, MNT_FDP, MNT_FDD, MNT_ESCOMPTE, DF_MNT_TOT_REM, NB_FACT)
  SELECT :CLI_CODE, :DF_TYPE, COALESCE(SUM(O.DF_FRAIS_PORT), 0), COALESCE(SUM(O.DF_FRAIS_DOSSIER), 0),
         (SELECT COALESCE(SUM(ART_MNT_ESC), 0) * :SIGNE FROM ART_CLIENT WHERE CLI_CODE = :CLI_CODE AND DF_TYPE = :DF_TYPE),
         (SELECT COALESCE(SUM(MNT_REMISE_GLO), 0) * :SIGNE FROM ART_CLIENT WHERE CLI_CODE = :CLI_CODE AND DF_TYPE = :DF_TYPE), COUNT(*)
  FROM FACTDEV F LEFT JOIN FACTOPT O ON O.DF_NUM = F.DF_NUM AND O.DF_TYPE = F.DF_TYPE
  WHERE F.CLI_CODE = :CLI_CODE AND F.DF_TYPE = :DF_TYPE AND F.DF_VALIDE = 'T' AND COALESCE(F.DF_ANNULEE, 'F') <> 'T'
  HAVING COUNT(*) > 0;
END^

SET TERM ; ^
