-- The lock of the year's entries, held by the caller's transaction until its
-- end: a posting run takes it before it reads the entries still to post, so it
-- never reads one that another workstation is posting.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE VERROUILLER_ECRITURES (ID_EXERCICE INTEGER)
AS
BEGIN
  EXECUTE PROCEDURE VERROUILLER('ECRITURES', CAST(:ID_EXERCICE AS VARCHAR(31)),
    'Les écritures sont en cours d''enregistrement sur un autre poste, veuillez réessayer');
END^

SET TERM ; ^
