-- A quote and a customer order may share a number: the link of a source
-- document to an invoice stores the source's kind, and every routine that
-- reads, counts, cuts or deletes a source takes that kind and touches that
-- document alone.

ALTER TABLE LIEN_DEV_FACT ADD TYPE_DEVIS VARCHAR(2);

CREATE INDEX IX_LIEN_DEV_FACT_DEVIS_TYPE ON LIEN_DEV_FACT (NUM_DEVIS, TYPE_DEVIS);

--@routines
UPDATE LIEN_DEV_FACT L SET TYPE_DEVIS = (SELECT TYPE_DEVIS FROM TYPE_DEVIS_LIEN(L.NUM_DEVIS)) WHERE TYPE_DEVIS IS NULL;
