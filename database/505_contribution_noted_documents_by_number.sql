-- The receipts of the documents noted since their last refresh are read by
-- the documents' numbers in one statement (see RECETTES_COTISATIONS): a base
-- filled or imported in bulk has every document noted, and its year's
-- contributions were read one document at a time over the whole period.

SET TERM ^ ;

-- The receipts of a period that count for the contributions, by kind and
-- day (1 settled invoices, 2 invoices part paid, 3 deposits, 4 receipts
-- without document, 5 refunds of credit notes on deposits, 6 on invoices,
-- returned positive), each receipt before VAT with its goods part as its
-- document splits: the kept sums, the share of the documents noted since
-- their refresh put right from their lines, then the rows read one by one.
CREATE OR ALTER PROCEDURE RECETTES_COTISATIONS (DATE_DEB DATE, DATE_FIN DATE, ENTITE_RAISOC VARCHAR(200))
RETURNS (SORTE SMALLINT, JOUR DATE, BIENS DOUBLE PRECISION, MONTANT DOUBLE PRECISION)
AS
DECLARE VARIABLE ENTITE VARCHAR(200);
DECLARE VARIABLE BIENS_SEULS SMALLINT;
DECLARE VARIABLE SANS_PART DOUBLE PRECISION;
DECLARE VARIABLE NUM VARCHAR(15);
DECLARE VARIABLE TYP VARCHAR(2);
DECLARE VARIABLE NUM_PREC VARCHAR(15);
DECLARE VARIABLE PREMIER SMALLINT;
DECLARE VARIABLE PART DOUBLE PRECISION;
BEGIN
  ENTITE = ENTITE_DEMANDEE(ENTITE_RAISOC);
  SELECT FIRST 1 IIF(ACTIVITE IN (0, 5, 10, 15, 20, 30, 45, 55, 65), 1, 0) FROM ENTREPRISE INTO :BIENS_SEULS;
  BIENS_SEULS = COALESCE(BIENS_SEULS, 0);
  FOR SELECT JOUR, SORTE, SUM(MONTANT), SUM(BIENS), SUM(SANS_PART)
      FROM SOMMES_RECETTES_PERIODE(:DATE_DEB, :DATE_FIN, 1, 6) S
      WHERE :ENTITE IS NULL OR S.ENTITE_RAISOC = :ENTITE
      GROUP BY JOUR, SORTE
      INTO :JOUR, :SORTE, :MONTANT, :BIENS, :SANS_PART
  DO
  BEGIN
    BIENS = BIENS + SANS_PART * BIENS_SEULS;
    SUSPEND;
  END
  -- A noted document's receipts count with the share of its lines: the
  -- difference to the stored one, the amounts already counted. One
  -- statement for all of them, by kind and day, each document's receipts
  -- and its deposits' reached by their number: an indexed date bound on the
  -- receipts led the engine to walk the period's receipts once per document.
  FOR WITH NOTES AS (
        SELECT N.DF_NUM, N.DF_TYPE,
               CASE WHEN N.DF_NUM = '' THEN 4 WHEN N.DF_TYPE = 'AV' THEN 6
                    WHEN (SELECT FIRST 1 F.DF_REGLEE FROM FACTDEV F WHERE F.DF_NUM = N.DF_NUM AND F.DF_TYPE = N.DF_TYPE) = 'T' THEN 1
                    ELSE 2 END AS SORTE,
               (SELECT SUM(P.BIENS * P.VALEUR) / NULLIF(SUM(P.VALEUR), 0) FROM PARTS_LIGNES P
                WHERE P.DF_NUM = N.DF_NUM AND P.DF_TYPE = N.DF_TYPE) AS PART,
               (SELECT S.PART_BIENS FROM PARTS_BIENS_DOCUMENTS S WHERE S.DF_NUM = N.DF_NUM AND S.DF_TYPE = N.DF_TYPE) AS STOCKEE
        FROM (SELECT DISTINCT DF_NUM, DF_TYPE FROM FACTDEV_A_CALCULER WHERE DF_TYPE NOT IN ('AC', 'AA')) N),
      CHANGEES AS (SELECT * FROM NOTES WHERE PART IS DISTINCT FROM STOCKEE)
      SELECT X.SORTE, X.JOUR, COALESCE(SUM(X.M * (COALESCE(X.PART, :BIENS_SEULS) - COALESCE(X.STOCKEE, :BIENS_SEULS))), 0)
      FROM (SELECT D.PART, D.STOCKEE, D.SORTE, CAST(R.RC_DATE AS DATE) AS JOUR, R.ENTITE_RAISOC,
                   IIF(COALESCE(R.RC_TYP_REC, 'RECETTE') IN ('GAINSDIV', 'PERTE', 'DEBOURS', 'TVA') OR COALESCE(R.DF_DEBOURS, 'F') = 'T', NULL,
                       IIF(R.TYPE_DF = 'AV', -1, 1) * COALESCE(R.RC_MONTANT_HT, COALESCE(R.RC_MONTANT, 0) - COALESCE(R.RC_MONTANT_TVA, 0))) AS M
            FROM CHANGEES D JOIN RECETTE R ON R.DF_NUM = D.DF_NUM AND R.TYPE_DF = D.DF_TYPE
            UNION ALL
            SELECT D.PART, D.STOCKEE, IIF(A.DF_NUM = '', 4, 3), CAST(R.RC_DATE AS DATE), R.ENTITE_RAISOC,
                   IIF(COALESCE(R.RC_TYP_REC, 'RECETTE') IN ('GAINSDIV', 'PERTE', 'DEBOURS', 'TVA') OR COALESCE(R.DF_DEBOURS, 'F') = 'T', NULL,
                       COALESCE(R.RC_MONTANT_HT, COALESCE(R.RC_MONTANT, 0) - COALESCE(R.RC_MONTANT_TVA, 0)))
            FROM CHANGEES D JOIN FACTACT A ON A.DF_FACT_ASS = D.DF_NUM JOIN RECETTE R ON R.DF_NUM = A.DF_NUM AND R.TYPE_DF = 'AC'
            WHERE D.DF_TYPE = 'FA') X
      WHERE X.JOUR BETWEEN :DATE_DEB AND :DATE_FIN AND (:ENTITE IS NULL OR X.ENTITE_RAISOC = :ENTITE)
      GROUP BY X.SORTE, X.JOUR
      INTO :SORTE, :JOUR, :BIENS
  DO
  BEGIN
    MONTANT = 0;
    SUSPEND;
  END
  -- The receipts of credit notes on deposits, split by their lines.
  PREMIER = 1;
  FOR SELECT NULLIF(R.DF_NUM, ''), CAST(R.RC_DATE AS DATE),
             SUM(COALESCE(R.RC_MONTANT_HT, COALESCE(R.RC_MONTANT, 0) - COALESCE(R.RC_MONTANT_TVA, 0)))
      FROM RECETTE R
      WHERE R.TYPE_DF = 'AA' AND CAST(R.RC_DATE AS DATE) BETWEEN :DATE_DEB AND :DATE_FIN
        AND COALESCE(R.RC_TYP_REC, 'RECETTE') NOT IN ('GAINSDIV', 'PERTE', 'DEBOURS', 'TVA')
        AND COALESCE(R.DF_DEBOURS, 'F') <> 'T'
        AND (:ENTITE IS NULL OR R.ENTITE_RAISOC = :ENTITE)
      GROUP BY 1, 2
      INTO :NUM, :JOUR, :MONTANT
  DO
  BEGIN
    IF (PREMIER = 1 OR NUM IS DISTINCT FROM NUM_PREC) THEN
    BEGIN
      PREMIER = 0;
      NUM_PREC = NUM;
      SORTE = IIF(NUM IS NULL, 4, 5);
      PART = IIF(NUM IS NULL, NULL, PART_BIENS_DOCUMENT(NUM, 'AA'));
    END
    MONTANT = -MONTANT;
    BIENS = MONTANT * COALESCE(PART, BIENS_SEULS);
    SUSPEND;
  END
  -- The refunds of credit notes, from the expenses.
  FOR SELECT SORTE, JOUR, BIENS, MONTANT FROM REMBOURSEMENTS_AVOIRS(:DATE_DEB, :DATE_FIN, :ENTITE, :BIENS_SEULS)
      INTO :SORTE, :JOUR, :BIENS, :MONTANT
  DO
    SUSPEND;
END
^

SET TERM ; ^
