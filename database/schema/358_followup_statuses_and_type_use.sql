-- The states a customer's follow-up (and a task of the to-do list) can be in: the follow-up list
-- joins them, so without these rows no follow-up would show. 3 is the finished state.
INSERT INTO STATUT (ID, STATUT) VALUES (0, 'Non démarrée');
INSERT INTO STATUT (ID, STATUT) VALUES (1, 'Différée');
INSERT INTO STATUT (ID, STATUT) VALUES (2, 'En cours');
INSERT INTO STATUT (ID, STATUT) VALUES (3, 'Terminée');
