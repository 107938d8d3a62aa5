-- The supplier's phones (one row per supplier) and contacts, the supplier
-- numbering and the check that a supplier may be deleted.

CREATE TABLE FOU_TEL (
  FOU_CODE       VARCHAR(7) NOT NULL,
  FOU_PREF_TEL   VARCHAR(5),
  FOU_TEL_FIXE   VARCHAR(10),
  FOU_PREF_FAX   VARCHAR(5),
  FOU_FAX        VARCHAR(10),
  FOU_PORT       VARCHAR(10),
  FOU_PREF_PORT  VARCHAR(5),
  CONSTRAINT PK_FOU_TEL PRIMARY KEY (FOU_CODE)
);

-- FOU_CIVILITE 0 "Mle", 1 "Mme", 2 "M.", -1 none; ENVOI_BDC T when the
-- contact receives the supplier orders sent by mail. The card writes a
-- contact back by the supplier and the name: two contacts of one supplier
-- cannot share a name.
CREATE TABLE CONTACT_FOURNISSEUR (
  FOU_CODE           VARCHAR(7) NOT NULL,
  FOU_INTERLOCUTEUR  VARCHAR(50) NOT NULL,
  FOU_FONCTION       VARCHAR(50),
  FOU_MAIL           VARCHAR(100),
  FOU_TEL            VARCHAR(10),
  FOU_FAX            VARCHAR(10),
  FOU_PORT           VARCHAR(10),
  FOU_PREF_TEL       VARCHAR(5),
  FOU_PREF_PORT      VARCHAR(5),
  FOU_CIVILITE       SMALLINT DEFAULT -1,
  ENVOI_BDC          CHAR(1) DEFAULT 'F',
  CONSTRAINT PK_CONTACT_FOURNISSEUR PRIMARY KEY (FOU_CODE, FOU_INTERLOCUTEUR)
);

CREATE SEQUENCE GEN_NUM_FOUR;

SET TERM ^ ;

-- Every call hands out a number of its own, also to a creation given up
-- later; a number whose code a supplier already has (an imported one) is
-- skipped.
CREATE PROCEDURE NUM_FOUR
RETURNS (X INTEGER)
AS
BEGIN
  X = GEN_ID(GEN_NUM_FOUR, 1);
  WHILE (EXISTS (SELECT 1 FROM FOURNISSEUR WHERE FOU_CODE = LPAD(CAST(:X AS VARCHAR(12)), 7, '0'))) DO
    X = GEN_ID(GEN_NUM_FOUR, 1);
END
^

-- A supplier may go while nothing names it: no expense, payment schedule,
-- bank commission, article, supplier order or accounting line.
CREATE PROCEDURE SUPP_FOURNISSEUR (FOU_CODE VARCHAR(7))
RETURNS (SUPP_POSSIBLE CHAR(1))
AS
BEGIN
  SUPP_POSSIBLE = 'T';
  IF (EXISTS (SELECT 1 FROM ACHAT WHERE AC_FOU_CODE = :FOU_CODE)
      OR EXISTS (SELECT 1 FROM ECHEANCIER WHERE AC_FOU_CODE = :FOU_CODE)
      OR EXISTS (SELECT 1 FROM COMMISSION_BQE C WHERE C.FOU_CODE = :FOU_CODE)
      OR EXISTS (SELECT 1 FROM ARTICLES A WHERE A.FOU_CODE = :FOU_CODE)
      OR EXISTS (SELECT 1 FROM FOU_BDC B WHERE B.FOU_CODE = :FOU_CODE)
      OR EXISTS (SELECT 1 FROM TRANSFERT_COMPTA T WHERE T.FOU_CODE = :FOU_CODE)) THEN
    SUPP_POSSIBLE = 'F';
END
^

SET TERM ; ^
