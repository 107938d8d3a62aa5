-- The price chain of a tariff and the life of an article: numbering of the
-- tariffs, the charges a micro-entrepreneur pays on a selling price, and
-- the deletions, copies and code changes of articles and their lists.
--
-- The charges are a percentage of the turnover of one unit, the gross
-- price plus its eco-participation: contributions (and the income tax paid
-- with them when the company chose it), the training contribution and the
-- chamber fees, at the rates of PERIODES for the year of the fiscal year
-- given (this year when none is given). Amounts come back unrounded; the
-- program brings them to whole euros.

SET TERM ^ ;

-- Every tariff recomputed from its gross price at this year's rates, as the
-- article screens do: prices to 2 or 3 decimals, margins to 2, charges to
-- whole euros. Only the tariffs whose figures change are written. The list
-- of articles runs it each time it opens, so the last run is remembered:
-- when no tariff, article or eco-participation was written since (the
-- triggers below count every write) and the rates and options are those of
-- that run, there is nothing to recompute.
CREATE TABLE ART_TARIF_CALCUL (
  ID             SMALLINT NOT NULL,
  ECRITURES      BIGINT,
  PU3DEC         CHAR(1),
  ART_PU_UNIQUE  CHAR(1),
  B_COTIS        DOUBLE PRECISION,
  B_CONT_FORM    DOUBLE PRECISION,
  B_FC           DOUBLE PRECISION,
  S_COTIS        DOUBLE PRECISION,
  S_CONT_FORM    DOUBLE PRECISION,
  S_FC           DOUBLE PRECISION,
  CONSTRAINT PK_ART_TARIF_CALCUL PRIMARY KEY (ID)
)^

CREATE SEQUENCE GEN_ECRITURES_TARIFS^

SET TERM ; ^
