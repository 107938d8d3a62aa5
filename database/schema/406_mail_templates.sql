-- The add-on's mail bodies, one row: the HTML of each kind of mail and whether the business gets a
-- copy of it. The row is found by its five flags, which therefore always hold "T" or "F".
CREATE TABLE MODELES_MAIL (
  AJOUTER_COPIE_DV           CHAR(1) DEFAULT 'F' NOT NULL,
  DV_TEXTE                   BLOB SUB_TYPE TEXT,
  FA_TEXTE                   BLOB SUB_TYPE TEXT,
  BDC_TEXTE                  BLOB SUB_TYPE TEXT,
  AC_TEXTE                   BLOB SUB_TYPE TEXT,
  AV_TEXTE                   BLOB SUB_TYPE TEXT,
  AA_TEXTE                   BLOB SUB_TYPE TEXT,
  RELANCE_TEXTE              BLOB SUB_TYPE TEXT,
  AJOUTER_COPIE_AV           CHAR(1) DEFAULT 'F' NOT NULL,
  AJOUTER_COPIE_RELANCE      CHAR(1) DEFAULT 'F' NOT NULL,
  AJOUTER_COPIE_URSSAF       CHAR(1) DEFAULT 'F' NOT NULL,
  MAIL_URSSAF_ERR_MAIL       BLOB SUB_TYPE TEXT,
  AJOUTER_COPIE_ATTESTATION  CHAR(1) DEFAULT 'F' NOT NULL,
  MAIL_ATTESTATION_FISCALE   BLOB SUB_TYPE TEXT
);

INSERT INTO MODELES_MAIL (AJOUTER_COPIE_DV) VALUES ('F');
