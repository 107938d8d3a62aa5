-- The variable bank fees of the payment modes, the deletion check of a mode,
-- and the booking of a bank fee as a posted expense.

-- The variable fees of a mode by amount interval, both bounds included.
-- The screens keep the intervals of one mode apart and without gaps.
CREATE TABLE COMMISSION_BQE_VAR (
  CODE              VARCHAR(10) NOT NULL,
  COMM_VAR_DE       DOUBLE PRECISION NOT NULL,
  COMM_VAR_A        DOUBLE PRECISION NOT NULL,
  COMM_VAR_VALEUR   DOUBLE PRECISION DEFAULT 0,
  -- M an amount in euros, P a percentage
  COMM_VAR_UNITE    CHAR(1),
  -- T: COMM_FIXE_VALEUR euros more on every payment of the interval
  COMM_FIXE         CHAR(1) DEFAULT 'F',
  COMM_FIXE_VALEUR  DOUBLE PRECISION DEFAULT 0,
  CONSTRAINT PK_COMMISSION_BQE_VAR PRIMARY KEY (CODE, COMM_VAR_DE, COMM_VAR_A)
);
