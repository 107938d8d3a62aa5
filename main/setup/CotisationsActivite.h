#pragma once
// The recomputation of the contribution rates that follows a change of the company's activity,
// which the settings and the first-run wizard call with the company's values. The program
// installs it at start; until then, and in a test that puts its own, it is that one that runs.

#include "RecalculTaux.h"

#include <functional>

// Edits the base data module's cached PERIODES and CONT_FORM_PRO rows, which the caller's save
// writes. A database error travels on.
inline std::function<void(const TValeursCotisations&)> RecalculTauxCotisations;

// Installs the recomputation of the contributions part on the base data module.
void InstallerRecalculTauxCotisations();
