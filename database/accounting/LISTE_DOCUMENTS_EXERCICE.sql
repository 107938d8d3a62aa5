-- The documents of kind DF_TYPE and year ID_EXERCICE, with the documents
-- of kind DF_TYPE_2 of other years that a receipt of that year or an
-- earlier one, dated between DATE_DEB and DATE_FIN, paid; each once, newest
-- number first, with the record key that reads its row at once. The year's
-- documents and the receipts are both walked down their indexes and merged,
-- so the caller's first rows cost a few reads however large the year. A
-- number both of the year's kind and of the other kind (DF_TYPE_2 differs)
-- comes twice, once for each. The record keys hold for the caller's
-- transaction. The plans are written out: with parameters the engine would
-- rather sort the year, or gather the receipts of the period first.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE LISTE_DOCUMENTS_EXERCICE (DF_TYPE VARCHAR(2), DF_TYPE_2 VARCHAR(2), ID_EXERCICE INTEGER, DATE_DEB TIMESTAMP,
  DATE_FIN TIMESTAMP)
RETURNS (DF_NUM TYPE OF COLUMN FACTDEV.DF_NUM, TYPE_DF TYPE OF COLUMN FACTDEV.DF_TYPE, CLE CHAR(8) CHARACTER SET OCTETS)
AS
  -- The next document of the year and the next receipt's document, null
  -- once their walk is over.
  DECLARE PIECE TYPE OF COLUMN FACTDEV.DF_NUM;
  DECLARE CLE_PIECE CHAR(8) CHARACTER SET OCTETS;
  DECLARE PAYEE TYPE OF COLUMN RECETTE.DF_NUM;
  DECLARE PIECES CURSOR FOR (
    SELECT F.DF_NUM, F.RDB$DB_KEY AS CLE FROM FACTDEV F
    WHERE F.DF_TYPE = :DF_TYPE AND F.ID_EXERCICE = :ID_EXERCICE
    PLAN (F ORDER IX_FACTDEV_LISTE_EXERCICE)
    ORDER BY F.DF_NUM DESC);
  DECLARE RECETTES CURSOR FOR (
    SELECT R.DF_NUM FROM RECETTE R
    WHERE R.DF_NUM IS NOT NULL AND R.ID_EXERCICE <= :ID_EXERCICE AND R.RC_DATE BETWEEN :DATE_DEB AND :DATE_FIN
    PLAN (R ORDER IX_RECETTE_LISTE)
    ORDER BY R.DF_NUM DESC);
BEGIN
  OPEN PIECES;
  FETCH PIECES INTO :PIECE, :CLE_PIECE;
  IF (ROW_COUNT = 0) THEN
    PIECE = NULL;
  OPEN RECETTES;
  FETCH RECETTES INTO :PAYEE;
  IF (ROW_COUNT = 0) THEN
    PAYEE = NULL;
  WHILE (PIECE IS NOT NULL OR PAYEE IS NOT NULL) DO
  BEGIN
    IF (PAYEE IS NULL OR PIECE >= PAYEE) THEN
    BEGIN
      DF_NUM = PIECE;
      TYPE_DF = DF_TYPE;
      CLE = CLE_PIECE;
      SUSPEND;
      FETCH PIECES INTO :PIECE, :CLE_PIECE;
      IF (ROW_COUNT = 0) THEN
        PIECE = NULL;
    END
    ELSE
    BEGIN
      DF_NUM = PAYEE;
      TYPE_DF = DF_TYPE_2;
      CLE = NULL;
      SELECT F.RDB$DB_KEY FROM FACTDEV F
      WHERE F.DF_NUM = :PAYEE AND F.DF_TYPE = :DF_TYPE_2 AND NOT (F.DF_TYPE = :DF_TYPE AND F.ID_EXERCICE = :ID_EXERCICE)
      INTO :CLE;
      IF (CLE IS NOT NULL) THEN
        SUSPEND;
    END
    -- The receipts of that number are done with, unless they may still
    -- pay a document of the other kind.
    IF (TYPE_DF = DF_TYPE_2) THEN
      WHILE (PAYEE = DF_NUM) DO
      BEGIN
        FETCH RECETTES INTO :PAYEE;
        IF (ROW_COUNT = 0) THEN
          PAYEE = NULL;
      END
  END
  CLOSE PIECES;
  CLOSE RECETTES;
END^

SET TERM ; ^
