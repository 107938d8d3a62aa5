-- Suppliers and their address, one address row per supplier.

CREATE TABLE FOURNISSEUR (
  FOU_CODE          VARCHAR(7) NOT NULL,
  COD_CIV           VARCHAR(5),
  FOU_RAISOC        VARCHAR(60),
  FOU_ACTIVITE      VARCHAR(60),
  FOU_SITE_WEB      VARCHAR(40),
  -- a PAIEMENT kind of TYPE_PAIEMENT, not a mode code
  DF_TYPE_PAIEMENT  VARCHAR(20),
  CONSTRAINT PK_FOURNISSEUR PRIMARY KEY (FOU_CODE)
);

-- ADR_FORCEE T when the town was typed without the postcode lookup,
-- ADR_INCONNUE T when the address is declared unknown and left empty.
CREATE TABLE FOU_ADR (
  FOU_CODE      VARCHAR(7) NOT NULL,
  FOU_ADR1      VARCHAR(38),
  FOU_ADR2      VARCHAR(38),
  FOU_LIEU_DIT  VARCHAR(38),
  FOU_BP        VARCHAR(15),
  FOU_CP        VARCHAR(10),
  FOU_VILLE     VARCHAR(54),
  FOU_PAYS      VARCHAR(54) DEFAULT 'France',
  ADR_FORCEE    CHAR(1),
  ADR_INCONNUE  CHAR(1),
  CONSTRAINT PK_FOU_ADR PRIMARY KEY (FOU_CODE)
);
