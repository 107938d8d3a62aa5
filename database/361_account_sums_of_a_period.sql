-- The movements of a period summed by account, with the account's flag for
-- the balance sheet's "other accounts": the one aggregate that the profit and
-- loss, the balance sheet and the intermediate management balances read, for
-- their amounts and for the detail of a rubric alike. The closing journal RP
-- and the lines without a journal are left out; both days count whole.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE SOMMES_COMPTES_PERIODE (DATE_DEBUT DATE, DATE_FIN DATE)
RETURNS (CODE_COMPTE VARCHAR(10), DEBIT DOUBLE PRECISION, CREDIT DOUBLE PRECISION, AUTRE_CPT_BILAN CHAR(1))
AS
DECLARE VARIABLE LENDEMAIN TIMESTAMP;
BEGIN
  LENDEMAIN = DATEADD(1 DAY TO CAST(DATE_FIN AS TIMESTAMP));
  FOR SELECT S.CODE_COMPTE, S.DEBIT, S.CREDIT, COALESCE(P.AUTRE_CPT_BILAN, 'F')
      FROM (SELECT T.CODE_COMPTE, COALESCE(SUM(T.MONTANT_DEBIT), 0) AS DEBIT, COALESCE(SUM(T.MONTANT_CREDIT), 0) AS CREDIT
            FROM TRANSFERT_COMPTA T
            WHERE T.DATE_PIECE >= :DATE_DEBUT AND T.DATE_PIECE < :LENDEMAIN AND T.JOURNAL <> 'RP'
            GROUP BY T.CODE_COMPTE) S
      LEFT JOIN PLAN_COMPTABLE P ON P.NUMERO = S.CODE_COMPTE
      ORDER BY S.CODE_COMPTE
      INTO :CODE_COMPTE, :DEBIT, :CREDIT, :AUTRE_CPT_BILAN
  DO
    SUSPEND;
END^

SET TERM ; ^
