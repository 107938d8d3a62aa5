-- The goods and the services lines of a document as its grouped layout closes each group: their
-- net amounts after their own discounts, in the document's entry mode (including VAT when it is
-- billed including VAT), so that a sub-total is the sum of its group's net column.

SET TERM ^ ;

CREATE PROCEDURE MNT_BIENS_SERV_EDT (NUM_FACT VARCHAR(15), TYPE_FACT VARCHAR(2))
RETURNS (MNT_BIENS DOUBLE PRECISION, MNT_SERV DOUBLE PRECISION)
AS
DECLARE VARIABLE SAISIE_TTC CHAR(1);
BEGIN
  SELECT SAISIE_TTC FROM MONTANTS_DOCUMENT(:NUM_FACT, :TYPE_FACT, NULL) INTO :SAISIE_TTC;
  SELECT COALESCE(SUM(IIF(TYPE_ART = 'Biens', V, 0)), 0), COALESCE(SUM(IIF(TYPE_ART = 'Services', V, 0)), 0)
  FROM (
    SELECT TYPE_ART,
           IIF(:SAISIE_TTC = 'T', COALESCE(ART_PU, 0), COALESCE(ART_PU_HT, 0)) * COALESCE(ART_QTE, 0)
           * IIF(DF_TYPE_REMISE = 'P', 1 - COALESCE(DF_REMISE, 0) / 100, 1)
           - IIF(DF_TYPE_REMISE = 'M', COALESCE(DF_REMISE, 0), 0) AS V
    FROM LIGNE_DF
    WHERE DF_NUM = :NUM_FACT AND DF_TYPE = :TYPE_FACT)
  INTO :MNT_BIENS, :MNT_SERV;
END
^

SET TERM ; ^
