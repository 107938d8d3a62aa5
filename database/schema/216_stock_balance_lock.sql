-- The running balance of an article's stock is written by the database, under a
-- lock that each writer of the article's movements holds until its commit: two
-- workstations moving the stock of one article follow each other, the second
-- going on from the balance the first wrote. A transaction moving several
-- articles locks them in the order of their codes first, so two of them never
-- wait for each other.

CREATE EXCEPTION E_VERROU 'Enregistrement en cours sur un autre poste';

-- One row per thing whose writers take their turn (an article's stock, a
-- year's entries): the row updated is the lock.
CREATE TABLE VERROU (
  NOM VARCHAR(15) NOT NULL,
  CLE VARCHAR(31) NOT NULL,
  CONSTRAINT PK_VERROU PRIMARY KEY (NOM, CLE)
);

SET TERM ^ ;

-- The balances written before this version could miss a movement written at the
-- same time elsewhere: each is written again as the sum of the movements up to it.
EXECUTE BLOCK
AS
DECLARE VARIABLE ID INTEGER;
DECLARE VARIABLE ARTICLE VARCHAR(15);
DECLARE VARIABLE PRECEDENT VARCHAR(15);
DECLARE VARIABLE MOUVEMENT DOUBLE PRECISION;
DECLARE VARIABLE SOLDE DOUBLE PRECISION;
BEGIN
  FOR SELECT ID, ART_CODE, IIF(TYPE_STOCK = 'Sortie', -1, 1) * COALESCE(STOCK_QTE, 0)
      FROM STOCK WHERE ART_CODE IS NOT NULL
      ORDER BY ART_CODE, ID
      INTO :ID, :ARTICLE, :MOUVEMENT
  DO
  BEGIN
    IF (PRECEDENT IS DISTINCT FROM ARTICLE) THEN
      SOLDE = 0;
    SOLDE = SOLDE + MOUVEMENT;
    UPDATE STOCK SET SUIVI_STOCK = :SOLDE WHERE ID = :ID AND SUIVI_STOCK IS DISTINCT FROM :SOLDE;
    PRECEDENT = ARTICLE;
  END
END
^

SET TERM ; ^
