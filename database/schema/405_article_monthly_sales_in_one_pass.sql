-- The monthly statistics read the year's lines in one pass: the base each discount in euros is
-- shared on is summed for all the year's documents at once, then every line is priced as the
-- sales posting prices it.

-- The per-document pass kept the year's lines there while it summed them.
DROP TABLE TMP_ARTICLES_LIGNES;
