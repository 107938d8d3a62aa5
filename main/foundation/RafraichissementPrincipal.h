#pragma once
// The main window's refresh (title with the fiscal year, entity box, dashboard figures), which the
// window installs at start and the batch screens ask for when they close after changing documents.

#include <functional>

inline std::function<void()> OuvertureExercicePrincipale;

// Runs the refresh when documents were changed (DonneesModifiees) and CALCUL_AUTO is on.
void RafraichirPrincipaleApresModification();
// The same after the change that flag Modifie records (RecetteEnregistree for the payments lists).
void RafraichirPrincipaleApresModification(bool Modifie);
