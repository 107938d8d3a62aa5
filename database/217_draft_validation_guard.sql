-- The validation of one invoice, credit note or contract: the document is
-- locked for the validation's transaction only while it is still a draft, so
-- that one validated meanwhile, at another workstation or on this one, has its
-- goods moved once.

SET TERM ^ ;

CREATE PROCEDURE VERROUILLER_BROUILLON (DF_NUM VARCHAR(15), DF_TYPE VARCHAR(2))
AS
BEGIN
  UPDATE FACTDEV SET DF_VALIDE = DF_VALIDE
  WHERE DF_NUM = :DF_NUM AND DF_TYPE = :DF_TYPE AND COALESCE(DF_VALIDE, 'F') <> 'T';
  IF (ROW_COUNT = 0) THEN
    EXCEPTION E_VALIDATION_FACTURE
      DECODE(:DF_TYPE, 'AV', 'L''avoir N° ', 'CO', 'Le contrat N° ', 'La facture N° ') || :DF_NUM || ' n''est plus à valider';
END
^

SET TERM ; ^
