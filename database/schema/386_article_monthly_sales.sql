-- The quantity, amount and average price of each article and month of a year, from the lines of
-- its validated, uncancelled invoices and credit notes. Each workstation sees only the rows its
-- own attachment wrote.
CREATE GLOBAL TEMPORARY TABLE TMP_ARTICLES (
  ART_CODE  VARCHAR(15),
  MOIS      SMALLINT,
  ANNEE     SMALLINT,
  QTE       DOUBLE PRECISION,
  SOMME     DOUBLE PRECISION,
  AVG_PRIX  DOUBLE PRECISION
) ON COMMIT PRESERVE ROWS;

-- The year's sold lines while they are summed, gone with the transaction that wrote them.
CREATE GLOBAL TEMPORARY TABLE TMP_ARTICLES_LIGNES (
  ART_CODE  VARCHAR(15),
  MOIS      SMALLINT,
  QTE       DOUBLE PRECISION,
  SOMME     DOUBLE PRECISION
) ON COMMIT DELETE ROWS;
