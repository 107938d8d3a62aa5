-- What the recomputation of the accounting lines needs beside the postings:
-- the operations still to post found year by year through indexes, each
-- unposted document brought into the fiscal year of its date, and the
-- drafts left behind by entries abandoned before their first save.

-- Each pass reads one year's rows still to post: the flag goes with the
-- year so that the posted majority is never read.
CREATE INDEX IX_FACTDEV_A_COMPTABILISER ON FACTDEV (ID_EXERCICE, TRANSFERT_COMPTA);
CREATE INDEX IX_FACTACT_A_COMPTABILISER ON FACTACT (ID_EXERCICE, TRANSFERT_COMPTA);
CREATE INDEX IX_RECETTE_A_COMPTABILISER ON RECETTE (ID_EXERCICE, TRANSFERT_COMPTA);
CREATE INDEX IX_ACHAT_A_COMPTABILISER ON ACHAT (ID_EXERCICE, BASCULE_COMPTA);
CREATE INDEX IX_VIREMENT_A_COMPTABILISER ON VIREMENT (ID_EXERCICE, TRANSFERT_COMPTA);
CREATE INDEX IX_ECRITURES_DETAIL_A_COMPTA ON ECRITURES_DETAIL (ID_EXERCICE, TRANSFERT_COMPTA);
CREATE INDEX IX_ECRITURES_DET_TVA_A_COMPTA ON ECRITURES_DETAIL_TVA (ID_EXERCICE, TRANSFERT_COMPTA);
