-- The postings of the expenses, the transfers, the manual entries and the
-- customer receipts, and the sales postings brought onto ECRIRE_ECRITURE:
-- each builds its lines in ECRITURE_LIGNE and lets the routine write them.
-- A sale or a receipt that cannot be posted still leaves a row of
-- TRANSFERT_VENTES_ERREUR instead of lines; the other postings raise.

-- The sales postings no longer go through these.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (EXISTS(SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'ECRIRE_ECRITURE_VENTE')) THEN
    EXECUTE STATEMENT 'DROP PROCEDURE ECRIRE_ECRITURE_VENTE';
END^
SET TERM ; ^

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (EXISTS(SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'REFUSER_REGLEMENT')) THEN
    EXECUTE STATEMENT 'DROP PROCEDURE REFUSER_REGLEMENT';
END^
SET TERM ; ^
