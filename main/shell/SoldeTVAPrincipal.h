#pragma once
// The VAT of a period for the dashboard's accounting page, by the CA3 return's computation.

#include "SoldeTVATableauBord.h"

// Under monthly or quarterly returns (REGIME_TVA "F"), on receipts unless GESTION_TVA is "D"
// (debits); none under any other regime.
std::optional<TSoldeTVA> SoldeTVAExercice(const QDate& Debut, const QDate& Fin);
