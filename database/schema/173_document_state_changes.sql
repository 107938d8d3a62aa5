-- What the documents list does to a document without opening it: the invoice
-- made from a quote or an order, the credit note that refunds or cancels an
-- invoice and those of its deposits, the stock an invoice took given back,
-- the deletion of an order or a draft, the link of a quote cut. Each runs in
-- the caller's transaction.

-- The invoices sent to the URSSAF in a payment request of the personal
-- services add-on, one row per invoice of a request: an invoice sent there
-- keeps its number.
CREATE TABLE SAP_DDE_PAIEMENT (
  ID                     INTEGER NOT NULL,
  ORDER_ID               INTEGER NOT NULL,
  IDTIERSFACTURATION     VARCHAR(50),
  IDCLIENT               VARCHAR(50),
  CLI_CODE               VARCHAR(7),
  DATENAISSANCECLIENT    DATE,
  NUMFACTURECLIENT       VARCHAR(15),
  DATEFACTURE            DATE,
  DATEDEBUTEMPLOI        DATE,
  DATEFINEMPLOI          DATE,
  MNTACOMPTE             DOUBLE PRECISION,
  DATEVERSEMENTACOMPTE   DATE,
  MNTFACTURETTC          DOUBLE PRECISION,
  MNTFACTURETVA          DOUBLE PRECISION,
  MNTFACTUREHT           DOUBLE PRECISION,
  DATE_ENVOI_DEMANDE     DATE,
  IDDEMANDEPAIEMENT      VARCHAR(50),
  NOMNAISSANCE           VARCHAR(80),
  PRENOMS                VARCHAR(80),
  STATUTDEMANDE          VARCHAR(20),
  LIBSTATUTDEMANDE       VARCHAR(255),
  CODEREJET              VARCHAR(20),
  LIBELLEREJET           VARCHAR(255),
  MNTVIREMENT            DOUBLE PRECISION,
  DATEVIREMENT           DATE,
  DATEMISEAJOUR          DATE,
  CONSTRAINT PK_SAP_DDE_PAIEMENT PRIMARY KEY (ID, ORDER_ID)
);

CREATE INDEX IX_SAP_DDE_PAIEMENT_FACTURE ON SAP_DDE_PAIEMENT (NUMFACTURECLIENT, CLI_CODE);

-- The credit notes of an invoice are found by the invoice they name.
CREATE INDEX IX_FACTDEV_FA_AV_ASS ON FACTDEV (DF_FA_AV_ASS);
