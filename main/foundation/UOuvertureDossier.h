#pragma once
// Settling the current fiscal year when the company's data are opened.

#include <functional>

// Opens the fiscal-years window; the program sets it, the window being none of the foundation's.
inline std::function<void()> OuvrirFenetreExercices;

// Takes the only fiscal year, the one marked as default, or the user's choice; 0 when none. With
// no year at all, the fiscal-years window opens first, so that the user creates one.
void VerifExerciceOuvert();
