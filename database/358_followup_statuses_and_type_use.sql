-- The states a customer's follow-up (and a task of the to-do list) can be in: the follow-up list
-- joins them, so without these rows no follow-up would show. 3 is the finished state.
INSERT INTO STATUT (ID, STATUT) VALUES (0, 'Non démarrée');
INSERT INTO STATUT (ID, STATUT) VALUES (1, 'Différée');
INSERT INTO STATUT (ID, STATUT) VALUES (2, 'En cours');
INSERT INTO STATUT (ID, STATUT) VALUES (3, 'Terminée');

SET TERM ^ ;

-- A follow-up type is in use while a customer's follow-up has it. The list names the type by its
-- label, which the list keeps unique.
CREATE PROCEDURE SUPP_SUIVI (SUIVI VARCHAR(40))
RETURNS (SUPP_POSSIBLE CHAR(1))
AS
BEGIN
  SUPP_POSSIBLE = 'T';
  IF (EXISTS (SELECT 1 FROM CLI_SUIV F JOIN SUIVI S ON S.ID = F.CLI_TYPE_SUIVI WHERE S.SUIVI = :SUIVI)) THEN
    SUPP_POSSIBLE = 'F';
END
^

SET TERM ; ^
