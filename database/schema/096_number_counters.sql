-- The counter at the end of a document number, indexed so that the next number of a busy
-- year is found without reading every document of the series.
-- The expression must stay the one the numbering queries use, character for character.
CREATE DESCENDING INDEX IX_FACTDEV_COMPTEUR ON FACTDEV COMPUTED BY (IIF(IIF(POSITION('-' IN REVERSE(DF_NUM)) = 0, DF_NUM, RIGHT(DF_NUM, POSITION('-' IN REVERSE(DF_NUM)) - 1)) SIMILAR TO '[0-9]{1,18}', CAST(IIF(POSITION('-' IN REVERSE(DF_NUM)) = 0, DF_NUM, RIGHT(DF_NUM, POSITION('-' IN REVERSE(DF_NUM)) - 1)) AS BIGINT), NULL));
CREATE DESCENDING INDEX IX_FACTACT_COMPTEUR ON FACTACT COMPUTED BY (IIF(IIF(POSITION('-' IN REVERSE(DF_NUM)) = 0, DF_NUM, RIGHT(DF_NUM, POSITION('-' IN REVERSE(DF_NUM)) - 1)) SIMILAR TO '[0-9]{1,18}', CAST(IIF(POSITION('-' IN REVERSE(DF_NUM)) = 0, DF_NUM, RIGHT(DF_NUM, POSITION('-' IN REVERSE(DF_NUM)) - 1)) AS BIGINT), NULL));
