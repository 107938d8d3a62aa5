-- The sold lines of a period, one row per line of the validated, uncancelled invoices and credit
-- notes dated in it, for the turnover by article, family and sub-family. Each workstation sees
-- only the rows its own attachment wrote.
CREATE GLOBAL TEMPORARY TABLE ARTICLE_DETAIL (
  ART_CODE      VARCHAR(15),
  TYPE_ART      VARCHAR(8),
  FAMILLE       VARCHAR(7),
  SOUS_FAMILLE  VARCHAR(7),
  ART_QTE       DOUBLE PRECISION,
  DF_MONTANT    DOUBLE PRECISION
) ON COMMIT PRESERVE ROWS;
