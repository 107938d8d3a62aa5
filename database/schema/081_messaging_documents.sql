-- The mail account, the attached documents, the tasks and the web links.

-- The one mail account. ID is the account type, 0 for the mail program of
-- the user, 1 to 5 for the presets of the built-in client. The passwords
-- are kept in protected form, wider than the clear text. The statements
-- never write TIMEOUT, so a new row takes its 60 seconds from here.
CREATE TABLE PARAM_MAIL (
  ID                    SMALLINT NOT NULL,
  NAME                  VARCHAR(60),
  ADR_MAIL              VARCHAR(60),
  USER_NAME_SMTP        VARCHAR(60),
  PASSWORD_SMTP         VARCHAR(512),
  SMTP_SERVEUR          VARCHAR(60),
  LOGIN_SECURE_SMTP     CHAR(1),
  PORT_SMTP             SMALLINT,
  SSL_SMTP              CHAR(1),
  ENVOI_IMMEDIAT        CHAR(1),
  USER_NAME_POP3        VARCHAR(60),
  PASSWORD_POP3         VARCHAR(512),
  POP3_SERVEUR          VARCHAR(60),
  LOGIN_SECURE_POP3     CHAR(1),
  PORT_POP3             SMALLINT,
  SSL_POP3              CHAR(1),
  COPY_SUR_SERVEUR_POP  CHAR(1),
  TIMEOUT               SMALLINT DEFAULT 60,
  CONSTRAINT PK_PARAM_MAIL PRIMARY KEY (ID)
);

-- Files attached to a customer, a sales document, a supplier, an expense
-- or a receipt. DF_TYPE tells which owner the keys name. The program sends
-- no identifier, the trigger draws it. ID_ACHAT and ID_RECETTE are as wide
-- as the expense and receipt numbers.
CREATE SEQUENCE GEN_DOCUMENTS_ID;

CREATE TABLE DOCUMENTS (
  ID             INTEGER NOT NULL,
  CHEMIN         VARCHAR(255),
  FICHIER        VARCHAR(150),
  LIBELLE        VARCHAR(60),
  TYPE_DOC       VARCHAR(20),
  DF_TYPE        SMALLINT,
  CLI_CODE       VARCHAR(7),
  CLI_RAISOC     VARCHAR(60),
  DF_NUM         VARCHAR(15),
  FOU_CODE       VARCHAR(7),
  FOU_RAISOC     VARCHAR(60),
  ID_EXERCICE    SMALLINT DEFAULT 0,
  ID_ACHAT       INTEGER DEFAULT 0,
  ID_RECETTE     INTEGER DEFAULT 0,
  REF_ACHAT_REC  VARCHAR(40),
  CONSTRAINT PK_DOCUMENTS PRIMARY KEY (ID)
);

-- The lists filter by customer, by document and by expense or receipt.
CREATE INDEX IX_DOCUMENTS_CLIENT ON DOCUMENTS (CLI_CODE);
CREATE INDEX IX_DOCUMENTS_DF_NUM ON DOCUMENTS (DF_NUM);
CREATE INDEX IX_DOCUMENTS_PIECE ON DOCUMENTS (ID_EXERCICE, ID_ACHAT, ID_RECETTE);

-- The to-do list. ID is the task number written on seven digits. A task
-- is finished, TERMINEE T, exactly when its STATUS is 3.
CREATE TABLE NOTES (
  ID             VARCHAR(40) NOT NULL,
  SUJET          VARCHAR(50),
  DATE_CREATION  TIMESTAMP,
  DATE_ECHEANCE  TIMESTAMP,
  DATE_FIN       TIMESTAMP,
  LIB_NOTE       VARCHAR(255),
  TERMINEE       CHAR(1),
  STATUS         INTEGER,
  PRIORITE       INTEGER,
  CONSTRAINT PK_NOTES PRIMARY KEY (ID)
);

-- The start-up reminder counts the open tasks due within three days.
CREATE INDEX IX_NOTES_ECHEANCE ON NOTES (DATE_ECHEANCE);

-- Web links. TAG identifies the menu entry of a link shown in the main
-- window, MENU T when it is shown there.
CREATE TABLE LIEN_WEB (
  CODE_LIEN  VARCHAR(15) NOT NULL,
  LIBELLE    VARCHAR(40),
  LIEN       VARCHAR(255),
  MENU       CHAR(1),
  TAG        SMALLINT,
  CONSTRAINT PK_LIEN_WEB PRIMARY KEY (CODE_LIEN)
);
