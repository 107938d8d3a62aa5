#pragma once
// The opening of the company's data, at start-up and at the end of the first-run wizard, and the
// settling of the current fiscal year that it and the main window's menus run.

#include <functional>

// Refreshes the ACRE and contribution rates of the stored company; the program sets it, the
// contributions being none of the foundation's. Unset, the opening leaves the rates as they are.
inline std::function<void()> RafraichirTauxCotisations;

// Settles the current fiscal year, refreshes the contribution rates and reloads the VAT-rate
// table, in this order. A database error of the fiscal year or of the VAT codes travels on.
void OuvertureDossierEntreprise();

// Takes the only fiscal year, the one marked as default, or the user's choice; 0 when none. With
// no year at all, the fiscal-years window opens first, so that the user creates one.
void VerifExerciceOuvert();
