-- How an entry names the kind of its document.
SET TERM ^ ;

CREATE OR ALTER FUNCTION LIBELLE_TYPE_DF (DF_TYPE VARCHAR(2))
RETURNS VARCHAR(20)
AS
BEGIN
  RETURN CASE :DF_TYPE WHEN 'FA' THEN 'Facture' WHEN 'AV' THEN 'Avoir' WHEN 'CO' THEN 'Contrat'
    WHEN 'AC' THEN 'Acompte' WHEN 'AA' THEN 'Avoir d''acompte' ELSE :DF_TYPE END;
END^

SET TERM ; ^
