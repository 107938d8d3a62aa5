-- The printers of the workstation and the personal-services workers.

-- Names of the printers installed where the program runs, emptied and
-- refilled at each opening of the company data, so the settings offer only
-- printers that exist. No key: two workstations sharing the database may
-- rebuild the list at the same moment with the same printer names, and a
-- duplicate name must not stop either opening. The width takes the longest
-- name the usual print systems allow.
CREATE TABLE LISTE_IMPRIMANTES (
  IMPRIMANTE  VARCHAR(255)
);

-- Workers who carry out personal services. Codes are IN followed by five
-- digits. The address and phone columns are as wide as those of the
-- company and the customers. First and last name together stay within the
-- 80 characters of the name shown in the worker lists. INT_SIREN is the
-- worker SIREN, required on the invoices sent to the tax-credit service.
CREATE TABLE INTERVENANT (
  INT_CODE      VARCHAR(7) NOT NULL,
  INT_CIV       VARCHAR(20),
  INT_NOM       VARCHAR(40),
  INT_PRENOM    VARCHAR(40),
  INT_ADR1      VARCHAR(38),
  INT_ADR2      VARCHAR(38),
  INT_LIEU_DIT  VARCHAR(38),
  INT_BP        VARCHAR(15),
  INT_CP        VARCHAR(10),
  INT_VILLE     VARCHAR(54),
  INT_PAYS      VARCHAR(54),
  INT_TEL       VARCHAR(10),
  INT_PORTABLE  VARCHAR(10),
  INT_FAX       VARCHAR(10),
  INT_MAIL      VARCHAR(64),
  INT_SIREN     VARCHAR(9),
  CONSTRAINT PK_INTERVENANT PRIMARY KEY (INT_CODE)
);
