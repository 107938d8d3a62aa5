#pragma once
// The recomputation of the accounting lines, which the settings run when the company becomes
// liable to VAT or no longer is; the program sets it, the postings being above the settings.
// Unset, nothing is recomputed.

#include <functional>

inline std::function<void()> RecalculerComptabilite;
