-- The declaration and payment of a contribution period: one RGLT_CHARGES row
-- and, per amount paid, one expense without VAT of the system's own type,
-- posted in the same statement, so that the books and the treasury see it.

INSERT INTO TYPE_DEPENSE (CODE_TYP_DEP, LIB_TYP_DEP, SUPP_POSS, SAISIE_ACHAT, COMPTE, NOM_A_AFFICHER)
  VALUES ('CHRGES SOC', 'Cotisations sociales', 'F', 'T', '6460000000', 'Cotisations sociales');
INSERT INTO TYPE_DEPENSE (CODE_TYP_DEP, LIB_TYP_DEP, SUPP_POSS, SAISIE_ACHAT, COMPTE, NOM_A_AFFICHER)
  VALUES ('CONT FORM', 'Contribution formation pro.', 'F', 'T', '6350000000', 'Contribution à la formation professionnelle');
INSERT INTO TYPE_DEPENSE (CODE_TYP_DEP, LIB_TYP_DEP, SUPP_POSS, SAISIE_ACHAT, COMPTE, NOM_A_AFFICHER)
  VALUES ('TAXE_FC', 'Taxe frais de chambre', 'F', 'T', '6350000000', 'Taxe pour frais de chambre');
