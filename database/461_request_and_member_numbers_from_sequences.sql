-- A new payment request and a new member of a cooperative take their
-- number from a sequence, not from the highest stored one plus one: two
-- workstations creating at once read the same highest number, and the
-- second one's rows were refused. A sequence behind the stored numbers
-- (rows copied by the older edition's import) is moved past them first.

CREATE SEQUENCE GEN_SAP_DDE_PAIEMENT_ID;
CREATE SEQUENCE GEN_COOP_ENTREPRISE_NUM;

SET TERM ^ ;

CREATE PROCEDURE PROCHAIN_ID_DDE_PAIEMENT
RETURNS (ID INTEGER)
AS
DECLARE M INTEGER;
BEGIN
  SELECT COALESCE(MAX(ID), 0) FROM SAP_DDE_PAIEMENT INTO :M;
  IF (M > GEN_ID(GEN_SAP_DDE_PAIEMENT_ID, 0)) THEN
    M = GEN_ID(GEN_SAP_DDE_PAIEMENT_ID, M - GEN_ID(GEN_SAP_DDE_PAIEMENT_ID, 0));
  ID = GEN_ID(GEN_SAP_DDE_PAIEMENT_ID, 1);
  SUSPEND;
END^

CREATE PROCEDURE PROCHAIN_NUM_ADHERENT
RETURNS (NUM_ADHERENT INTEGER)
AS
DECLARE M INTEGER;
BEGIN
  SELECT COALESCE(MAX(NUM_ADHERENT), 0) FROM COOP_ENTREPRISE INTO :M;
  IF (M > GEN_ID(GEN_COOP_ENTREPRISE_NUM, 0)) THEN
    M = GEN_ID(GEN_COOP_ENTREPRISE_NUM, M - GEN_ID(GEN_COOP_ENTREPRISE_NUM, 0));
  NUM_ADHERENT = GEN_ID(GEN_COOP_ENTREPRISE_NUM, 1);
  SUSPEND;
END^

SET TERM ; ^
