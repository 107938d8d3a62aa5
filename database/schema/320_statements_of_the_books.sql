-- The statements of the books: the labels of the account classes printed by the ledger and the
-- trial balances, and the options of the sales-journal file.

CREATE TABLE CLASSE_CPT (
  CLASSE      SMALLINT NOT NULL,
  LIB_CLASSE  VARCHAR(50),
  CONSTRAINT PK_CLASSE_CPT PRIMARY KEY (CLASSE)
);

INSERT INTO CLASSE_CPT (CLASSE, LIB_CLASSE) VALUES (1, 'Comptes de capitaux');
INSERT INTO CLASSE_CPT (CLASSE, LIB_CLASSE) VALUES (2, 'Comptes d''immobilisations');
INSERT INTO CLASSE_CPT (CLASSE, LIB_CLASSE) VALUES (3, 'Comptes de stocks et en-cours');
INSERT INTO CLASSE_CPT (CLASSE, LIB_CLASSE) VALUES (4, 'Comptes de tiers');
INSERT INTO CLASSE_CPT (CLASSE, LIB_CLASSE) VALUES (5, 'Comptes financiers');
INSERT INTO CLASSE_CPT (CLASSE, LIB_CLASSE) VALUES (6, 'Comptes de charges');
INSERT INTO CLASSE_CPT (CLASSE, LIB_CLASSE) VALUES (7, 'Comptes de produits');

-- One row: the journal code the accountant imports the sales under, the pattern of the dates
-- (Delphi's letters: "mm" is the month) and how many characters of the account number go out.
CREATE TABLE JOURNAL_VT_OPT (
  CODE_JOURNAL  VARCHAR(3),
  FORMAT_DATE   VARCHAR(10),
  NB_CAR_CPT    SMALLINT
);

INSERT INTO JOURNAL_VT_OPT (CODE_JOURNAL, FORMAT_DATE, NB_CAR_CPT) VALUES ('70', 'dd/mm/yyyy', 10);
