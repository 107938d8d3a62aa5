-- The company and its settings. ENTREPRISE, PARAM_GENE_APPLI, PREFIXE,
-- PARAM_EDT, IMPRESSION, PARAM_MEP_EDT, PARAM_TAILLE_LOGO, PARAM_SCAN, CAPE
-- and SERV_PERS hold one row each; readers take the first. Flags are 'T' or
-- 'F', one-letter codes CHAR(1), dates TIMESTAMP, memos hold HTML.

CREATE TABLE ENTREPRISE (
  ENT_RAISOC             VARCHAR(64) NOT NULL,
  ENT_DETAIL             VARCHAR(64),
  ENT_ADR1               VARCHAR(38),
  ENT_ADR2               VARCHAR(38),
  ENT_LIEU_DIT           VARCHAR(38),
  ENT_BP                 VARCHAR(15),
  ENT_CP                 VARCHAR(10),
  ENT_VILLE              VARCHAR(54),
  ENT_PAYS               VARCHAR(54),
  ENT_PREF_TEL           VARCHAR(5),
  ENT_PREF_FAX           VARCHAR(5),
  ENT_PREF_PORT          VARCHAR(5),
  ENT_TEL                VARCHAR(10),
  ENT_FAX                VARCHAR(10),
  ENT_PORTABLE           VARCHAR(10),
  ENT_WEB                VARCHAR(64),
  ENT_MAIL               VARCHAR(64),
  ENT_TYPE               VARCHAR(30),
  ENT_APE                VARCHAR(10),
  ENT_NAF                VARCHAR(5),
  NAF_FORCER             CHAR(1),
  ENT_SIRET              VARCHAR(64),
  ENT_SIREN              VARCHAR(9),
  EN_COURS_IMMAT_SIRET   CHAR(1),
  ENT_NUM_TVA            VARCHAR(64),
  NUM_TVA_INTRA          VARCHAR(13),
  NUM_TVA                VARCHAR(13),
  ENT_NOM_BANQUE         VARCHAR(20),
  ENT_CODE_BQE           VARCHAR(5),
  ENT_CODE_GUICHET_BQE   VARCHAR(5),
  ENT_NUM_COMPTE_BQE     VARCHAR(11),
  ENT_NUM_CLE_RIB_BQE    VARCHAR(2),
  ENT_AUTO_ENTREPRENEUR  CHAR(1),
  ENT_DETAIL_1           VARCHAR(40),
  ENT_DETAIL_2           VARCHAR(40),
  ENT_DETAIL_3           VARCHAR(40),
  CGA                    CHAR(1),
  DT_DEBUT_ACT           TIMESTAMP,
  ACCRE                  CHAR(1),
  DATE_DEB_ACCRE         TIMESTAMP,
  PREV_LIB               CHAR(1),
  -- derived at each save, 0 to 67; -1 until the first one
  ACTIVITE               SMALLINT DEFAULT -1,
  -- 'A' artisan, 'T' trader, 'C' liberal profession
  ENT_CAISSE             CHAR(1),
  ENT_CIPAV_PRINC        CHAR(1),
  PROF_REGLEMENTEE       CHAR(1),
  SSI                    CHAR(1),
  ANNEE_SSI              SMALLINT DEFAULT 2019,
  ENT_DOM                CHAR(1),
  ENT_MGR                CHAR(1),
  ENT_ALSACE             CHAR(1),
  ENT_MOSELLE            CHAR(1),
  ENQ_SATIF              CHAR(1),
  INFO_TVA               CHAR(1),
  ENT_CAPE               CHAR(1),
  ENT_CAPE_RAISOC        VARCHAR(30),
  ENT_CAPE_SIEGE         VARCHAR(30),
  ENT_CAPE_DATE_FIN      TIMESTAMP,
  ENT_SIREN_CAPE         VARCHAR(9),
  ENT_RCS                CHAR(1),
  NUM_RCS                VARCHAR(60),
  ENT_RM                 CHAR(1),
  NUM_RM                 VARCHAR(30),
  ENT_FORMATEUR          CHAR(1),
  NUM_FORMATEUR          VARCHAR(20),
  -- index in decimal of "Mme", "Mle", "M.", "Maître", "Docteur"; -1 for none
  CIV_DIRIGEANT          VARCHAR(20),
  PRENOM_DIRIGEANT       VARCHAR(26),
  NOM_DIRIGEANT          VARCHAR(54),
  ENT_ASS_PRO            CHAR(1),
  ENT_ASS_RAISOC         VARCHAR(30),
  ENT_ASS_ADR            VARCHAR(150),
  ENT_ASS_DT_CONTRAT     TIMESTAMP,
  ENT_ASS_NUMCONTRAT     VARCHAR(30),
  ENT_ASS_COUV           VARCHAR(40),
  LATITUDE               VARCHAR(20),
  LONGITUDE              VARCHAR(20),
  ADR_FORCEE             CHAR(1),
  ASSUJETTI_TVA          CHAR(1),
  DATE_ASSUJETTI_TVA     TIMESTAMP,
  ENT_ADR_F              CHAR(1),
  ENT_ADR_1_FACT         VARCHAR(38),
  ENT_ADR_2_FACT         VARCHAR(38),
  ENT_LIEU_DIT_FACT      VARCHAR(38),
  ENT_ADR_BP_FACT        VARCHAR(15),
  ENT_ADR_CP_FACT        VARCHAR(10),
  ENT_ADR_VILLE_FACT     VARCHAR(54),
  -- DF_TYPE_TVA of the default VAT rate
  TVA_DEFAULT            VARCHAR(2),
  CONSTRAINT PK_ENTREPRISE PRIMARY KEY (ENT_RAISOC)
);

CREATE TABLE PARAM_GENE_APPLI (
  ID                      INTEGER NOT NULL,
  OPE_CONF_SUPP           CHAR(1),
  CONF_ANNULATION         CHAR(1),
  APP_BULLE_AIDE          CHAR(1),
  APP_ALERTE_FACT         CHAR(1),
  APP_CREAT_CLI_AUTO      CHAR(1),
  APP_MDP                 CHAR(1),
  -- digest of the application password, empty when there is none
  PWD                     VARCHAR(255),
  EPURE_NOTE_AUTO         CHAR(1),
  SVG_AUTO                CHAR(1),
  SVG_AUTO_FERME          CHAR(1),
  SVG_AUTO_RAPPEL         CHAR(1),
  SVG_AUTO_NB_JOURS       INTEGER,
  SVG_DATE_DERN_SVG       TIMESTAMP,
  SVG_DATE_DERN_REST      TIMESTAMP,
  SVG_LIMIT               CHAR(1),
  SVG_LIMIT_JOURS         SMALLINT,
  APP_FRAIS_PORT          CHAR(1),
  ECO_PART                CHAR(1),
  FRAIS_DOSSIER           CHAR(1),
  ESCOMPTE                CHAR(1),
  REM_FDP                 CHAR(1),
  REM_FDD                 CHAR(1),
  NL_TX_PEN               DOUBLE PRECISION,
  POURC_ACOMPTE           DOUBLE PRECISION,
  SOUS_TOT_FACT           CHAR(1),
  PREF_CLI                CHAR(1),
  PREF_CLI_VAL            VARCHAR(2),
  PREF_CLI_NB             SMALLINT,
  NUM_DEP_CLI             SMALLINT,
  SAI_MAN_CLI_CODE        CHAR(1),
  VIEW_PROSPECT           CHAR(1),
  SAISIE_EN_MASSE         CHAR(1),
  NIV_GRIS                CHAR(1),
  MAJ_COMMUNE             CHAR(1),
  SAI_MAN_CONTRAT         CHAR(1),
  CHOIX_PERIODE           CHAR(1),
  CHARTTYPE               VARCHAR(20),
  GRAPH_3D                CHAR(1),
  GRAPH_CUMUL             CHAR(1),
  -- identifiers of COULEUR_FACT
  ID_COULEUR_FACT         INTEGER,
  ID_COULEUR_DEV          INTEGER,
  ID_COULEUR_AAV          INTEGER,
  ID_COULEUR_ACP          INTEGER,
  ID_COULEUR_AAC          INTEGER,
  ID_COULEUR_BDC          INTEGER,
  ID_COULEUR_BDC_FOU      INTEGER,
  ID_COULEUR_CONTRAT      INTEGER,
  PARAM_GENE_APPLI_3_DEC  CHAR(1),
  MULTI_LINGUE            CHAR(1),
  MULTI_ENTITES           CHAR(1),
  EDT_MARGE_LOGO          CHAR(1),
  EDT_MARGE_ADR           CHAR(1),
  EDT_BORDEREAU           CHAR(1),
  DEV_TO_FACT_COM         CHAR(1),
  DUPLI_COM               CHAR(1),
  DATE_ENCAISSEMENT       CHAR(1),
  DATE_FACTURE            CHAR(1),
  CALCUL_AUTO             CHAR(1),
  CALCUL_AUTO_COMPTA      CHAR(1),
  REPLACE_FICHIER         CHAR(1),
  TAUX_MARGE              DOUBLE PRECISION,
  ART_PU_UNIQUE           CHAR(1),
  ART_MARQUE_DEFAUT       DOUBLE PRECISION,
  SAISIE_REFERENCE        CHAR(1),
  FAMILLE                 CHAR(1),
  SOUS_FAMILLE            CHAR(1),
  MASQUER_TDB_OUVERTURE   CHAR(1),
  MENU_STYLE              SMALLINT,
  FONT_NAME               VARCHAR(30),
  FACTURER_TTC            CHAR(1),
  -- 'D' VAT due on invoicing, 'E' on payment
  GESTION_TVA             CHAR(1),
  -- 'R' simplified regime (CA12), 'F' real regime (CA3)
  REGIME_TVA              CHAR(1),
  PERIODE_TVA             VARCHAR(15),
  PER_TVA_CPTR            VARCHAR(50),
  PER_TVA_SIG             VARCHAR(50),
  PER_TVA_BILAN           VARCHAR(50),
  PER_TVA_BALG            VARCHAR(50),
  PER_TVA_BALA            VARCHAR(50),
  PER_TVA_GL              VARCHAR(50),
  PARAM_IK                CHAR(1),
  METHODE_PARAM_IK        SMALLINT,
  MONTANT_IK_KM           DOUBLE PRECISION,
  IK_AR                   CHAR(1),
  IK_INTER                CHAR(1),
  CONSTRAINT PK_PARAM_GENE_APPLI PRIMARY KEY (ID)
);

-- Numbering patterns ("Manuelle": typed by the user) and document texts.
CREATE TABLE PREFIXE (
  ID                INTEGER NOT NULL,
  PREF_DEV          VARCHAR(10),
  PREF_FACT         VARCHAR(10),
  PREF_FACT_D       VARCHAR(10),
  PREF_FACT_AV      VARCHAR(10),
  PREF_FACT_AA      VARCHAR(10),
  PREF_BDC          VARCHAR(10),
  PREF_BDC_FOU      VARCHAR(10),
  PREF_CONTRAT      VARCHAR(10),
  PREF_CLI          VARCHAR(5),
  ENTETE_FACT_LIG1  VARCHAR(50),
  ENTETE_FACT_LIG2  VARCHAR(50),
  ENTETE_FACT_LIG3  VARCHAR(50),
  TVA_NON_APPLI     CHAR(1),
  DF_DUR_VAL_DEV    INTEGER,
  DF_DUR_VAL_BDC    SMALLINT,
  PIED_FACT         BLOB SUB_TYPE TEXT,
  PIED_DEVIS        BLOB SUB_TYPE TEXT,
  PIED_BDC          BLOB SUB_TYPE TEXT,
  DOC_HEIGHT_FACT   INTEGER,
  DOC_HEIGHT_DEVIS  INTEGER,
  DOC_HEIGHT_BDC    INTEGER,
  LIBELLE_DEVIS     VARCHAR(40),
  LIBELLE_BC        VARCHAR(40),
  LIBELLE_CF        VARCHAR(40),
  CONSTRAINT PK_PREFIXE PRIMARY KEY (ID)
);

-- Mentions and margins (millimetres) of printed documents; the row has ID 1.
CREATE TABLE PARAM_EDT (
  ID                SMALLINT DEFAULT 1 NOT NULL,
  TOP_MARGIN        DOUBLE PRECISION DEFAULT 5.0,
  BOTTOM_MARGIN     DOUBLE PRECISION DEFAULT 5.0,
  PRE_IMPRIME       CHAR(1),
  MEMBRE_CGA        CHAR(1),
  INSCRIT_RCS       CHAR(1),
  INSCRIT_RM        CHAR(1),
  ASS_PRO           CHAR(1),
  TVA_NON_APPLIC    CHAR(1),
  SIRET_NAF         CHAR(1),
  ART_441           CHAR(1),
  LOGO_ENTREPRISE   CHAR(1),
  BLOCK_ADRESSE     CHAR(1),
  IMP_ENT           CHAR(1),
  IMP_VIREMENT      CHAR(1),
  -- 0 French bank details (RIB), 1 IBAN and BIC
  IMP_RIB_IBAN      SMALLINT,
  IMP_ACOMPTE       CHAR(1),
  IMP_RGLTHORSACPT  CHAR(1),
  IMP_DATEEDITION   CHAR(1),
  IMP_ARTLIBCOURT   CHAR(1),
  IMP_NUM_TVA       CHAR(1),
  UTIL_IMP_PDF      CHAR(1),
  IMPRIMANTE_PDF    VARCHAR(40),
  CONSTRAINT PK_PARAM_EDT PRIMARY KEY (ID)
);

-- Print dialog defaults; IMP_VAL_DEF 'I' direct printing, 'P' preview.
CREATE TABLE IMPRESSION (
  ID                 SMALLINT NOT NULL,
  IMP_VAL_DEF        CHAR(1),
  IMP_ENVOI_MAIL     CHAR(1),
  IMP_NOIR_ET_BLANC  CHAR(1),
  PDF_MENTIONS       CHAR(1),
  PDF_NOIR_ET_BLANC  CHAR(1),
  CONSTRAINT PK_IMPRESSION PRIMARY KEY (ID)
);

-- The next three have no key: their row is updated by matching every old value.
CREATE TABLE PARAM_MEP_EDT (
  MEP_TABLEAU        CHAR(1),
  MEP_HEADER         CHAR(1),
  MEP_RECAP          CHAR(1),
  MEP_MODPAI         CHAR(1),
  MEP_VIREMENT       CHAR(1),
  MEP_TVA            CHAR(1),
  MEP_POLICE_HEADER  CHAR(1),
  -- 0 "Sélection #1", 1 "Sélection #2"
  MEP_CHOIX          SMALLINT
);

CREATE TABLE PARAM_TAILLE_LOGO (
  FORCER_TAILLE        CHAR(1),
  LOGO_WIDTH           INTEGER,
  LOGO_HEIGHT          INTEGER,
  CHEMIN_LOGO_ORIGINE  VARCHAR(255)
);

-- INTENT 0 colour, 1 grey levels.
CREATE TABLE PARAM_SCAN (
  DPI        INTEGER,
  INTENT     INTEGER,
  SCAN_AREA  INTEGER
);

-- The business-project support contract.
CREATE TABLE CAPE (
  CAPE_UTIL        CHAR(1),
  CAPE_RAISOC      VARCHAR(60) NOT NULL,
  CAPE_ADR1        VARCHAR(38),
  CAPE_ADR2        VARCHAR(38),
  CAPE_LIEU_DIT    VARCHAR(38),
  CAPE_BP          VARCHAR(15),
  CAPE_CP          VARCHAR(10),
  CAPE_VILLE       VARCHAR(54),
  CAPE_PAYS        VARCHAR(54),
  CAPE_TEL         VARCHAR(10),
  CAPE_FAX         VARCHAR(10),
  CAPE_PORTABLE    VARCHAR(10),
  CAPE_MAIL        VARCHAR(100),
  CAPE_SITE_WEB    VARCHAR(100),
  CAPE_DATE_DEBUT  TIMESTAMP,
  CAPE_DATE_FIN    TIMESTAMP,
  CONSTRAINT PK_CAPE PRIMARY KEY (CAPE_RAISOC)
);

-- Personal services. CLIENT_SECRET holds the protected form of the 36
-- characters typed (a version tag and base64 of nonce, cipher text and tag),
-- hence its width.
CREATE TABLE SERV_PERS (
  ID                   SMALLINT NOT NULL,
  SERV_PERS            CHAR(1),
  SP_AGR_SIMPLE        CHAR(1),
  SP_NUM_AGR_SIMPLE    VARCHAR(35),
  SP_DATE_AGR_SIMPLE   TIMESTAMP,
  SP_AGR_QUALITE       CHAR(1),
  SP_NUM_AGR_QUALITE   VARCHAR(35),
  SP_DATE_AGR_QUALITE  TIMESTAMP,
  -- INT_CODE of the default worker
  SP_INTERVENANT       VARCHAR(7),
  SP_ATTESTATION       CHAR(1),
  SP_CONNEXION_URSSAF  CHAR(1),
  CLIENT_ID            VARCHAR(36),
  CLIENT_SECRET        VARCHAR(255),
  SP_FACTURATION_MENS  CHAR(1),
  SP_JOUR_FACTURATION  SMALLINT,
  SP_DESCRIPTION_SAP   CHAR(1),
  SP_COOPERATIVE_SAP   CHAR(1),
  SP_ASSOCIATION_SAP   CHAR(1),
  CONSTRAINT PK_SERV_PERS PRIMARY KEY (ID)
);

-- Background colours of the tables of printed documents, written as a colour
-- name or a number ("$" for hexadecimal, blue-green-red). 0 to 4 are the named
-- choices, 5 to 11 the custom colour of invoices, quotes, deposit invoices,
-- credit notes on deposits, credit notes, customer orders, supplier orders.
CREATE TABLE COULEUR_FACT (
  ID       INTEGER NOT NULL,
  COULEUR  VARCHAR(10),
  CONSTRAINT PK_COULEUR_FACT PRIMARY KEY (ID)
);

-- The named choices "Bleu", "Rose", "Orange", "Vert" and "Gris".
INSERT INTO COULEUR_FACT (ID, COULEUR) VALUES (0, '$00F2C200');
INSERT INTO COULEUR_FACT (ID, COULEUR) VALUES (1, '$00144CE8');
INSERT INTO COULEUR_FACT (ID, COULEUR) VALUES (2, '$003898F4');
INSERT INTO COULEUR_FACT (ID, COULEUR) VALUES (3, '$0046DBCC');
INSERT INTO COULEUR_FACT (ID, COULEUR) VALUES (4, '$00E4E3E2');

-- Trade names of the company, each with its own colours, logo and footers.
CREATE TABLE ENTITE (
  ENTITE_RAISOC       VARCHAR(64) NOT NULL,
  ENT_WEB             VARCHAR(64),
  ENT_MAIL            VARCHAR(64),
  ID_COULEUR_FACT     INTEGER DEFAULT 0,
  ID_COULEUR_DEV      INTEGER DEFAULT 0,
  ID_COULEUR_AAV      INTEGER DEFAULT 0,
  ID_COULEUR_ACP      INTEGER DEFAULT 0,
  ID_COULEUR_AAC      INTEGER DEFAULT 0,
  ID_COULEUR_BDC      INTEGER DEFAULT 0,
  ID_COULEUR_BDC_FOU  INTEGER DEFAULT 0,
  ID_COULEUR_CONTRAT  INTEGER DEFAULT 0,
  CHEM_LOGO           VARCHAR(255),
  ENTETE_FACT_LIG1    VARCHAR(50),
  ENTETE_FACT_LIG2    VARCHAR(50),
  ENTETE_FACT_LIG3    VARCHAR(50),
  PIED_FACT           BLOB SUB_TYPE TEXT,
  PIED_DEVIS          BLOB SUB_TYPE TEXT,
  PIED_BDC            BLOB SUB_TYPE TEXT,
  PIED_CONTRAT        BLOB SUB_TYPE TEXT,
  DOC_HEIGHT_FACT     INTEGER DEFAULT 64,
  DOC_HEIGHT_DEVIS    INTEGER DEFAULT 64,
  DOC_HEIGHT_BDC      INTEGER DEFAULT 64,
  DOC_HEIGHT_CONTRAT  INTEGER,
  CONSTRAINT PK_ENTITE PRIMARY KEY (ENTITE_RAISOC)
);
