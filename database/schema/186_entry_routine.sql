-- The one routine that writes an accounting entry. Every posting builds its
-- lines in ECRITURE_LIGNE and hands them to ECRIRE_ECRITURE, which alone
-- inserts into TRANSFERT_COMPTA.
--
-- How to call it:
--   1. BROUILLON = NEXT VALUE FOR GEN_ECRITURE_LIGNE;
--   2. insert the lines into ECRITURE_LIGNE under that BROUILLON: MONTANT
--      signed, positive on the debit side and negative on the credit side,
--      unrounded if need be; RANG then ORDRE give the order of the lines;
--      NATURE, and CLI_CODE, FOU_CODE, MODE_PAIEMENT, BASE_HT, DF_TYPE_TVA,
--      DATE_ECHEANCE, RECETTE_ID, RECETTE_ORDER_ID, ACHAT_ID,
--      ACHAT_ORDER_ID as the lines must carry them; PROVENANCE only where a
--      line differs from the entry's;
--   3. EXECUTE PROCEDURE ECRIRE_ECRITURE (BROUILLON, JOURNAL, DATE_PIECE,
--      DF_NUM, PROVENANCE, SOURCE, SOURCE_EXERCICE, SOURCE_ID,
--      SOURCE_ORDER_ID, SOURCE_DF_NUM, SOURCE_DF_TYPE)
--      RETURNING_VALUES ID_EXERCICE, ID.
-- SOURCE names what the entry is posted from, and so the link row written,
-- the flag set to T and the earlier entry replaced:
--   'ACHAT'    ACHAT (SOURCE_EXERCICE, SOURCE_ID, SOURCE_ORDER_ID):
--              LIEN_ACHAT_ECR_COMPTA, BASCULE_COMPTA;
--   'RECETTE'  RECETTE (SOURCE_EXERCICE, SOURCE_ID, SOURCE_ORDER_ID): the
--              lines' RECETTE_ID and RECETTE_ORDER_ID, TRANSFERT_COMPTA;
--   'VIREMENT' VIREMENT (SOURCE_EXERCICE, SOURCE_ID): its ID_ECRITURE and
--              TRANSFERT_COMPTA;
--   'ECRITURE' ECRITURE_JOURNAL (SOURCE_EXERCICE, SOURCE_ID):
--              LIEN_ECRITURE_ECR_COMPTA, TRANSFERT_COMPTA of its lines;
--   'VENTE'    the sale (SOURCE_DF_NUM, SOURCE_DF_TYPE): LIEN_FACT_ECR_COMPTA,
--              TRANSFERT_COMPTA of FACTACT for AC, of FACTDEV otherwise;
--              never replaced, a posted sale is not posted again;
--   'ANNUL'    the cancellation of that sale: LIEN_FACT_ECR_COMPTA only;
--   'AUCUN'    nothing (the closing lines).
-- The entry goes to the fiscal year holding DATE_PIECE, under the number of
-- the source's earlier entry when that one is in the same year, else under
-- the year's next number. Lines are rounded to the cent half away from zero
-- and those that round to nothing are left out; ORDER_ID counts from 1.
-- An entry without any amount writes no line and no link but still marks
-- its source as posted: ID is then null. Every failure raises
-- E_TRANSFERT_COMPTA with its French text and writes nothing. A closed year
-- takes an entry only from its own closing, which names it in the context
-- variable USER_TRANSACTION CLOTURE_EXERCICE. ECRITURE_LIGNE keeps no row
-- of a written entry.
--
-- CONTROLER_ECRITURE gives, without raising, the first reason why the lines
-- of a BROUILLON cannot make an entry on DATE_PIECE in JOURNAL, for the
-- postings that record their failures instead of raising them.

CREATE SEQUENCE GEN_ECRITURE_LIGNE;

CREATE GLOBAL TEMPORARY TABLE ECRITURE_LIGNE (
  BROUILLON         BIGINT NOT NULL,
  RANG              SMALLINT NOT NULL,
  ORDRE             INTEGER NOT NULL,
  CODE_COMPTE       VARCHAR(10),
  NATURE            VARCHAR(100),
  MONTANT           DOUBLE PRECISION,
  BASE_HT           DOUBLE PRECISION,
  DF_TYPE_TVA       VARCHAR(2),
  DATE_ECHEANCE     TIMESTAMP,
  CLI_CODE          VARCHAR(7),
  FOU_CODE          VARCHAR(7),
  MODE_PAIEMENT     VARCHAR(10),
  RECETTE_ID        INTEGER,
  RECETTE_ORDER_ID  INTEGER,
  ACHAT_ID          INTEGER,
  ACHAT_ORDER_ID    INTEGER,
  PROVENANCE        CHAR(1)
) ON COMMIT DELETE ROWS;

CREATE INDEX IX_ECRITURE_LIGNE ON ECRITURE_LIGNE (BROUILLON, RANG, ORDRE);

-- A receipt's earlier entry is found from its lines.
CREATE INDEX IX_TRANSFERT_COMPTA_RECETTE ON TRANSFERT_COMPTA (RECETTE_ID, RECETTE_ORDER_ID);
