-- No road around the journal list's check: the engine refuses the same
-- deletions, with the same reason. A script of its own, so that it reads
-- SUPP_JOURNAL as committed.

SET TERM ^ ;

CREATE EXCEPTION E_SUPPRESSION_JOURNAL 'Suppression du journal impossible'
^

SET TERM ; ^
