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
