-- The stock of an article as the article pickers show it for their current
-- row: run at each row change, so both parts are read through indexes.

-- The latest movement of an article, read from its highest identifier.
CREATE DESCENDING INDEX IX_STOCK_ARTICLE_DERNIER ON STOCK (ART_CODE, ID);
