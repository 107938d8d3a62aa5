-- What happens to the accounting lines after their posting: validation,
-- the closing of a fiscal year, the deletion that precedes a recomputation
-- and its preparation, and the guards that keep a closed year as it was.

CREATE EXCEPTION E_EXERCICE_CLOS 'Opération interdite sur un exercice clôturé';
CREATE EXCEPTION E_CLOTURE_EXERCICE 'Clôture de l''exercice impossible';

-- The deletion finds a transfer and a manual entry from the accounting
-- entry they were posted to.
CREATE INDEX IX_VIREMENT_ECRITURE ON VIREMENT (ID_EXERCICE, ID_ECRITURE);
CREATE INDEX IX_LIEN_ECRITURE_ECR_COMPTA_ECR ON LIEN_ECRITURE_ECR_COMPTA (ID_EXERCICE, ID_COMPTA);
