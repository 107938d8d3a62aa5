-- What the Brio edition keeps and this one did not yet: the SSL choice of the mail account as a
-- whole, and whether the initial turnover is printed.

ALTER TABLE PARAM_MAIL ADD SSL CHAR(1);

ALTER TABLE PARAM_EDT ADD IMP_INIT_CA CHAR(1);
