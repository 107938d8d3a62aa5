#pragma once
// The opening of the company's data, at start-up and at the end of the first-run wizard, and the
// settling of the current fiscal year that it and the main window's menus run.

#include <functional>

// Refreshes the ACRE and contribution rates of the stored company; the program sets it, the
// contributions being none of the foundation's. Unset, the opening leaves the rates as they are.
inline std::function<void()> RafraichirTauxCotisations;

// The housekeeping of each opening of the company's data, at start-up and at the end of the
// first-run wizard, in this order: the engine's file handles, the printers list, the backups
// older than the kept period, the current fiscal year, the stock alert, the due documents'
// alert, the company row, the accounting postings, the due schedules, the ACRE and contribution
// rates, the VAT-rate table, two repairs, the drafts left behind. A step that fails is shown
// with its name and the engine's reason, and the opening goes on; each step that writes does so
// in its own transaction.
void OuvertureDossierEntreprise();

// Takes the only fiscal year, the one marked as default, or the user's choice; 0 when none. With
// no year at all, the fiscal-years window opens first, so that the user creates one.
void VerifExerciceOuvert();
