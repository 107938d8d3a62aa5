-- States of the customers' follow-ups (and of the tasks of the to-do list),
-- read only by the program, which shows their labels. The follow-ups of a
-- customer are listed with the label of their state.
CREATE TABLE STATUT (
  ID      INTEGER NOT NULL,
  STATUT  VARCHAR(20),
  CONSTRAINT PK_STATUT PRIMARY KEY (ID)
);
