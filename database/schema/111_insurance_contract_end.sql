-- The end of the professional insurance contract, typed on the insurance page: its own column,
-- apart from the support contract's end.
ALTER TABLE ENTREPRISE ADD ENT_ASS_DT_FIN_CONTRAT TIMESTAMP;
