-- The declaration periods of the contributions and what is due on the
-- turnover received in a period: the rates in force on a day, the receipts
-- of a period counted once each, and the six amount procedures and the
-- training contribution that the lists add up.

-- A declaration's expense rows belong to the fiscal year holding its
-- payment date: their key is that year and their number.
ALTER TABLE RGLT_CHARGES ADD ID_EXERCICE INTEGER;
