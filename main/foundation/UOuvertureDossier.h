#pragma once
// Settling the current fiscal year when the company's data are opened.

// Takes the only fiscal year, the one marked as default, or the user's choice; 0 when none.
void VerifExerciceOuvert();
