-- Every movement of every article, in the caller's one transaction.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE SUPP_STOCK
AS
BEGIN
  DELETE FROM STOCK;
END^

SET TERM ; ^
