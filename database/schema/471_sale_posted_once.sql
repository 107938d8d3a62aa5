-- A sale is posted once. Two workstations running the accounting
-- recomputation at once could each post the same sale, the second one after
-- the first had committed: two entries of the sale, the customer owing it
-- twice. Each link of a sale to one of its entries (its posting, the
-- reversal of a cancellation, the posting again after it) now takes the next
-- rank of the sale's links, and a unique key on the sale and the rank makes
-- a second link written at the same time as another one impossible.
--
-- The second posting already stored is taken out first: of two links in a
-- row whose entries begin on the same account on the same side (two postings,
-- where a posting and its reversal take opposite sides), the later one goes
-- with its entry, the first posting staying the one that receipts and a
-- cancellation read. An entry that the books no longer let go (validated, in
-- a closed year, or counted in a filed VAT return) stays.

SET TERM ^ ;

EXECUTE BLOCK
AS
DECLARE VARIABLE DF_NUM VARCHAR(15);
DECLARE VARIABLE DF_TYPE VARCHAR(2);
DECLARE VARIABLE EXERCICE INTEGER;
DECLARE VARIABLE ID INTEGER;
DECLARE VARIABLE COMPTE VARCHAR(10);
DECLARE VARIABLE SENS SMALLINT;
DECLARE VARIABLE AVANT_NUM VARCHAR(15);
DECLARE VARIABLE AVANT_TYPE VARCHAR(2);
DECLARE VARIABLE AVANT_COMPTE VARCHAR(10);
DECLARE VARIABLE AVANT_SENS SMALLINT;
DECLARE VARIABLE PREMIER CHAR(1) = 'T';
BEGIN
  FOR SELECT L.DF_NUM, L.DF_TYPE, L.ID_EXERCICE, L.ID, T.CODE_COMPTE,
             SIGN(COALESCE(T.MONTANT_DEBIT, 0) - COALESCE(T.MONTANT_CREDIT, 0))
      FROM LIEN_FACT_ECR_COMPTA L
      LEFT JOIN TRANSFERT_COMPTA T ON T.ID_EXERCICE = L.ID_EXERCICE AND T.ID = L.ID
        AND T.ORDER_ID = (SELECT MIN(P.ORDER_ID) FROM TRANSFERT_COMPTA P WHERE P.ID_EXERCICE = L.ID_EXERCICE AND P.ID = L.ID)
      ORDER BY L.DF_NUM, L.DF_TYPE, L.ID_EXERCICE, L.ID
      INTO :DF_NUM, :DF_TYPE, :EXERCICE, :ID, :COMPTE, :SENS
  DO
  BEGIN
    IF (PREMIER = 'F' AND COMPTE IS NOT NULL AND DF_NUM IS NOT DISTINCT FROM AVANT_NUM AND DF_TYPE IS NOT DISTINCT FROM AVANT_TYPE
        AND COMPTE = AVANT_COMPTE AND SENS = AVANT_SENS
        AND NOT EXISTS (SELECT 1 FROM TRANSFERT_COMPTA T WHERE T.ID_EXERCICE = :EXERCICE AND T.ID = :ID
                          AND (T.VALIDDATE IS NOT NULL OR COALESCE(T.PER_DECLA_TVA, 0) <> 0))
        AND NOT EXISTS (SELECT 1 FROM EXERCICES X WHERE X.ID = :EXERCICE AND X.EX_CLOTURE = 'T')) THEN
    BEGIN
      DELETE FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = :EXERCICE AND ID = :ID;
      DELETE FROM LIEN_FACT_ECR_COMPTA WHERE ID_EXERCICE = :EXERCICE AND ID = :ID;
    END
    ELSE
    BEGIN
      AVANT_NUM = DF_NUM;
      AVANT_TYPE = DF_TYPE;
      AVANT_COMPTE = COMPTE;
      AVANT_SENS = SENS;
    END
    PREMIER = 'F';
  END
END
^

SET TERM ; ^

ALTER TABLE LIEN_FACT_ECR_COMPTA ADD RANG INTEGER;

UPDATE LIEN_FACT_ECR_COMPTA L SET RANG = (
  SELECT COUNT(*) FROM LIEN_FACT_ECR_COMPTA P
  WHERE P.DF_NUM IS NOT DISTINCT FROM L.DF_NUM AND P.DF_TYPE IS NOT DISTINCT FROM L.DF_TYPE
    AND (P.ID_EXERCICE < L.ID_EXERCICE OR (P.ID_EXERCICE = L.ID_EXERCICE AND P.ID <= L.ID)));

ALTER TABLE LIEN_FACT_ECR_COMPTA ADD CONSTRAINT UQ_LIEN_FACT_ECR_COMPTA_RANG UNIQUE (DF_NUM, DF_TYPE, RANG);
