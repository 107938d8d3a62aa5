-- The sales detail of an article: each of its lines of the validated, uncancelled invoices and
-- credit notes, with the document, the customer, and the line's discounts. The lines go into the
-- workstation's own rows of ARTICLE_DETAIL, beside those of the turnover of a period.
ALTER TABLE ARTICLE_DETAIL
  ADD DF_NUM VARCHAR(15),
  ADD DF_TYPE VARCHAR(2),
  ADD DF_LIG SMALLINT,
  ADD DF_DATE DATE,
  ADD CLI_CODE VARCHAR(7),
  ADD CLI_RAISOC VARCHAR(60),
  ADD ART_PU DOUBLE PRECISION,
  ADD DF_TYPE_REMISE VARCHAR(1),
  ADD DF_REMISE DOUBLE PRECISION,
  ADD MNT_REMISE DOUBLE PRECISION,
  ADD MNT_ESCOMPTE DOUBLE PRECISION,
  ADD MNT_REM_GLO DOUBLE PRECISION,
  ADD TYPE_REM_GLO VARCHAR(1),
  ADD DF_REMISE_GLO DOUBLE PRECISION;

CREATE INDEX IX_ARTICLE_DETAIL_ARTICLE ON ARTICLE_DETAIL (ART_CODE);
