-- Procedures of the company setup: what the settings and the first-run
-- wizard run after a save, the consistency questions on the activity, and the
-- classification of goods that the accounting computation asks for.

SET TERM ^ ;

-- The VAT-exemption thresholds of the current year, when the year has none
-- yet; a year already present (forced by the user or not) is left as it is.
CREATE PROCEDURE SEUILS_TVA_DEFAULT
AS
DECLARE VARIABLE ANNEE SMALLINT;
BEGIN
  ANNEE = EXTRACT(YEAR FROM CURRENT_DATE);
  IF (NOT EXISTS (SELECT 1 FROM SEUILS_TVA WHERE ANNEE = :ANNEE)) THEN
    INSERT INTO SEUILS_TVA (ANNEE, SEUILS_TVA_BIENS, SEUILS_TVA_SERVICES,
      SEUILS_TVA_TOLERANCE_BIENS, SEUILS_TVA_TOLERANCE_SERVICES, FORCER_TAUX)
    VALUES (:ANNEE, 85000, 37500, 93500, 41250, 'F');
END
^

-- The company's own name is the entity name of its documents, receipts,
-- purchases, schedules and initial turnover: a new name follows everywhere.
CREATE PROCEDURE MAJ_ENTITE_RAISOC (ENTITE_RAISOC VARCHAR(64), NEW_ENTITE_RAISOC VARCHAR(64))
AS
BEGIN
  UPDATE FACTDEV SET ENTITE_RAISOC = :NEW_ENTITE_RAISOC WHERE ENTITE_RAISOC = :ENTITE_RAISOC;
  UPDATE FACTACT SET ENTITE_RAISOC = :NEW_ENTITE_RAISOC WHERE ENTITE_RAISOC = :ENTITE_RAISOC;
  UPDATE RECETTE SET ENTITE_RAISOC = :NEW_ENTITE_RAISOC WHERE ENTITE_RAISOC = :ENTITE_RAISOC;
  UPDATE ACHAT SET ENTITE_RAISOC = :NEW_ENTITE_RAISOC WHERE ENTITE_RAISOC = :ENTITE_RAISOC;
  UPDATE ECHEANCIER SET ENTITE_RAISOC = :NEW_ENTITE_RAISOC WHERE ENTITE_RAISOC = :ENTITE_RAISOC;
  UPDATE INIT_CA SET ENTITE_RAISOC = :NEW_ENTITE_RAISOC WHERE ENTITE_RAISOC = :ENTITE_RAISOC;
END
^

-- 'T' when an invoice sells goods, respectively services.
CREATE PROCEDURE REC_FACT_BIENS
RETURNS (RESULTAT CHAR(1))
AS
BEGIN
  RESULTAT = 'F';
  IF (EXISTS (SELECT 1 FROM LIGNE_DF L JOIN FACTDEV F ON F.DF_NUM = L.DF_NUM AND F.DF_TYPE = L.DF_TYPE
              WHERE F.DF_TYPE = 'FA' AND L.TYPE_ART = 'Biens')) THEN
    RESULTAT = 'T';
END
^

CREATE PROCEDURE REC_FACT_SERV
RETURNS (RESULTAT CHAR(1))
AS
BEGIN
  RESULTAT = 'F';
  IF (EXISTS (SELECT 1 FROM LIGNE_DF L JOIN FACTDEV F ON F.DF_NUM = L.DF_NUM AND F.DF_TYPE = L.DF_TYPE
              WHERE F.DF_TYPE = 'FA' AND L.TYPE_ART = 'Services')) THEN
    RESULTAT = 'T';
END
^

-- Empties the services ('S') or the goods ('B') months of the initial turnover.
CREATE PROCEDURE CALCUL_CA_REINIT (BIENS_SERV CHAR(1))
AS
BEGIN
  IF (BIENS_SERV = 'S') THEN
    UPDATE INIT_CA SET
      SERV_01 = 0, SERV_01_TVA = 0,
      SERV_02 = 0, SERV_02_TVA = 0,
      SERV_03 = 0, SERV_03_TVA = 0,
      SERV_04 = 0, SERV_04_TVA = 0,
      SERV_05 = 0, SERV_05_TVA = 0,
      SERV_06 = 0, SERV_06_TVA = 0,
      SERV_07 = 0, SERV_07_TVA = 0,
      SERV_08 = 0, SERV_08_TVA = 0,
      SERV_09 = 0, SERV_09_TVA = 0,
      SERV_10 = 0, SERV_10_TVA = 0,
      SERV_11 = 0, SERV_11_TVA = 0,
      SERV_12 = 0, SERV_12_TVA = 0;
  IF (BIENS_SERV = 'B') THEN
    UPDATE INIT_CA SET
      BIENS_01 = 0, BIENS_01_TVA = 0,
      BIENS_02 = 0, BIENS_02_TVA = 0,
      BIENS_03 = 0, BIENS_03_TVA = 0,
      BIENS_04 = 0, BIENS_04_TVA = 0,
      BIENS_05 = 0, BIENS_05_TVA = 0,
      BIENS_06 = 0, BIENS_06_TVA = 0,
      BIENS_07 = 0, BIENS_07_TVA = 0,
      BIENS_08 = 0, BIENS_08_TVA = 0,
      BIENS_09 = 0, BIENS_09_TVA = 0,
      BIENS_10 = 0, BIENS_10_TVA = 0,
      BIENS_11 = 0, BIENS_11_TVA = 0,
      BIENS_12 = 0, BIENS_12_TVA = 0;
END
^

-- Classification of the goods articles (TYPE_BIENS 0 finished products made
-- by the company, 1 goods bought for resale, -1 still to classify): 'P' and
-- 'M' classify them all, 'S' (services only) counts any goods as resold, 'X'
-- (mixed activity) marks those not classified yet for the choice per article.
CREATE PROCEDURE MAJ_ARTICLES (TYPE_BIENS CHAR(1))
AS
BEGIN
  IF (TYPE_BIENS = 'P') THEN
    UPDATE ARTICLES SET TYPE_BIENS = 0 WHERE TYPE_ART = 'Biens';
  ELSE IF (TYPE_BIENS = 'M' OR TYPE_BIENS = 'S') THEN
    UPDATE ARTICLES SET TYPE_BIENS = 1 WHERE TYPE_ART = 'Biens';
  ELSE IF (TYPE_BIENS = 'X') THEN
    UPDATE ARTICLES SET TYPE_BIENS = -1
    WHERE TYPE_ART = 'Biens' AND (TYPE_BIENS IS NULL OR TYPE_BIENS NOT IN (0, 1));
END
^

CREATE PROCEDURE MAJ_ARTICLES_2 (ART_CODE VARCHAR(15), TYPE_BIENS CHAR(1))
AS
BEGIN
  UPDATE ARTICLES SET TYPE_BIENS = IIF(:TYPE_BIENS = 'P', 0, 1) WHERE ART_CODE = :ART_CODE;
END
^

-- An invoice line without account takes the sales account of its VAT code for
-- finished products ('P') or for goods resold ('M').
CREATE PROCEDURE MAJ_LIGNE_DF (DF_NUM VARCHAR(15), DF_TYPE VARCHAR(2), DF_LIG INTEGER, TYPE_BIENS CHAR(1))
AS
BEGIN
  UPDATE LIGNE_DF L SET CODE_COMPTA =
    (SELECT IIF(:TYPE_BIENS = 'P', T.COMPTE_VENTE_PF, T.COMPTE_VENTE_M) FROM TVA T WHERE T.DF_TYPE_TVA = L.DF_TYPE_TVA)
  WHERE L.DF_NUM = :DF_NUM AND L.DF_TYPE = :DF_TYPE AND L.DF_LIG = :DF_LIG;
END
^

-- A posting left without an account by an interrupted transfer is dropped
-- before a document is posted again.
CREATE PROCEDURE PURGE_ERREUR_TRANSFERT
AS
BEGIN
  DELETE FROM TRANSFERT_COMPTA WHERE CODE_COMPTE IS NULL OR TRIM(CODE_COMPTE) = '';
END
^

SET TERM ; ^
