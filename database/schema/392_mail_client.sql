-- The mails exchanged with customer contacts, which the customer card
-- lists. RECEPT is T for a mail received, F for a mail sent. The program
-- sends no MESSAGE_ID: the trigger draws it, and the mail's own
-- Message-ID header is not kept.
CREATE SEQUENCE GEN_MAIL_CLIENT_ID;

CREATE TABLE MAIL_CLIENT (
  MESSAGE_ID  INTEGER NOT NULL,
  CLI_CODE    VARCHAR(7) NOT NULL,
  DATE_MAIL   TIMESTAMP,
  FROM_MAIL   VARCHAR(50),
  SUBJECT     VARCHAR(200),
  RECEPT      CHAR(1),
  CONSTRAINT PK_MAIL_CLIENT PRIMARY KEY (MESSAGE_ID)
);

CREATE INDEX IX_MAIL_CLIENT_CLIENT ON MAIL_CLIENT (CLI_CODE, DATE_MAIL);
