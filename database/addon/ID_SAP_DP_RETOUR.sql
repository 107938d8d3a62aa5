-- The next payment-request log number: the log is keyed on it alone, so it
-- counts over every client.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE ID_SAP_DP_RETOUR (CLI_CODE VARCHAR(7))
RETURNS (ID INTEGER)
AS
BEGIN
  SELECT COALESCE(MAX(ID), 0) + 1 FROM SAP_DDE_PAIEMENT_RETOUR INTO :ID;
  SUSPEND;
END^

SET TERM ; ^
