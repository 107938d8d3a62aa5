-- The dashboard procedures add up their figures in a work table that is emptied
-- before each run. Its rows belong to the connection that wrote them, so two
-- workstations computing at once never add up each other's rows.
CREATE GLOBAL TEMPORARY TABLE TMP_TB (
  NATURE     VARCHAR(30),
  DF_NUM     VARCHAR(15),
  DF_TYPE    VARCHAR(2),
  MNT_BIENS  DOUBLE PRECISION,
  MNT_SERV   DOUBLE PRECISION
) ON COMMIT PRESERVE ROWS;

SET TERM ^ ;

CREATE PROCEDURE PURGE_TMP_TB
AS
BEGIN
  DELETE FROM TMP_TB;
END
^

-- A document or deposit invoice is paid ("T") or not ("F"), never neither, and
-- only a paid one keeps the date it was paid.
CREATE PROCEDURE COHERENCE_FACTURE
AS
BEGIN
  UPDATE FACTDEV SET DF_REGLEE = 'F' WHERE DF_REGLEE IS NULL OR DF_REGLEE NOT IN ('T', 'F');
  UPDATE FACTDEV SET DF_DATE_REGLEE = NULL WHERE DF_REGLEE = 'F' AND DF_DATE_REGLEE IS NOT NULL;
  UPDATE FACTACT SET DF_REGLEE = 'F' WHERE DF_REGLEE IS NULL OR DF_REGLEE NOT IN ('T', 'F');
  UPDATE FACTACT SET DF_DATE_REGLEE = NULL WHERE DF_REGLEE = 'F' AND DF_DATE_REGLEE IS NOT NULL;
END
^

SET TERM ; ^
