-- Classification of the goods articles (TYPE_BIENS 0 finished products made
-- by the company, 1 goods bought for resale, -1 still to classify): 'P' and
-- 'M' classify them all, 'S' (services only) counts any goods as resold, 'X'
-- (mixed activity) marks those not classified yet for the choice per article.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE MAJ_ARTICLES (TYPE_BIENS CHAR(1))
AS
BEGIN
  IF (TYPE_BIENS = 'P') THEN
    UPDATE ARTICLES SET TYPE_BIENS = 0 WHERE TYPE_ART = 'Biens';
  ELSE IF (TYPE_BIENS = 'M' OR TYPE_BIENS = 'S') THEN
    UPDATE ARTICLES SET TYPE_BIENS = 1 WHERE TYPE_ART = 'Biens';
  ELSE IF (TYPE_BIENS = 'X') THEN
    UPDATE ARTICLES SET TYPE_BIENS = -1
    WHERE TYPE_ART = 'Biens' AND (TYPE_BIENS IS NULL OR TYPE_BIENS NOT IN (0, 1));
END^

SET TERM ; ^
