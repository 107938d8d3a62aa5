-- Empties the services ('S') or the goods ('B') months of the initial turnover.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE CALCUL_CA_REINIT (BIENS_SERV CHAR(1))
AS
BEGIN
  IF (BIENS_SERV = 'S') THEN
    UPDATE INIT_CA SET
      SERV_01 = 0, SERV_01_TVA = 0,
      SERV_02 = 0, SERV_02_TVA = 0,
      SERV_03 = 0, SERV_03_TVA = 0,
      SERV_04 = 0, SERV_04_TVA = 0,
      SERV_05 = 0, SERV_05_TVA = 0,
      SERV_06 = 0, SERV_06_TVA = 0,
      SERV_07 = 0, SERV_07_TVA = 0,
      SERV_08 = 0, SERV_08_TVA = 0,
      SERV_09 = 0, SERV_09_TVA = 0,
      SERV_10 = 0, SERV_10_TVA = 0,
      SERV_11 = 0, SERV_11_TVA = 0,
      SERV_12 = 0, SERV_12_TVA = 0;
  IF (BIENS_SERV = 'B') THEN
    UPDATE INIT_CA SET
      BIENS_01 = 0, BIENS_01_TVA = 0,
      BIENS_02 = 0, BIENS_02_TVA = 0,
      BIENS_03 = 0, BIENS_03_TVA = 0,
      BIENS_04 = 0, BIENS_04_TVA = 0,
      BIENS_05 = 0, BIENS_05_TVA = 0,
      BIENS_06 = 0, BIENS_06_TVA = 0,
      BIENS_07 = 0, BIENS_07_TVA = 0,
      BIENS_08 = 0, BIENS_08_TVA = 0,
      BIENS_09 = 0, BIENS_09_TVA = 0,
      BIENS_10 = 0, BIENS_10_TVA = 0,
      BIENS_11 = 0, BIENS_11_TVA = 0,
      BIENS_12 = 0, BIENS_12_TVA = 0;
END^

SET TERM ; ^
