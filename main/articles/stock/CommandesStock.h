#pragma once
// The main window's stock commands.

// "Stock": the stock list, refused when no article manages its stock.
void OuvrirGestionStock();
// "Ré-initialiser les données du stock": every movement deleted, once the user agreed.
void ReinitialiserStock();
// "Liste des produits à commander (limite de seuil)": the stock alert, or word that none is due.
void ListeProduitsACommander();
