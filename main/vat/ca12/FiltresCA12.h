#pragma once
// The accounting lines behind each box of the CA12 annual return, written as data in the terms
// of the CA3 description: a CA12 return takes exactly the lines of its period, on the debits
// (DATE_PIECE) or the receipts basis (DATE_ECHEANCE), never earlier undeclared ones.

#include "FiltresCases.h"

#include <vector>

// Every box query of the CA12 return: its name after QrCase ("5A", "23a"), the column it adds
// into ("CASE_5A" with its tax "CASE_5AT" when taxed) and how a line counts.
const std::vector<TFiltreCase>& FiltresCasesCA12();
// One of them by its name after QrCase; throws for an unknown name.
const TFiltreCase& FiltreCaseCA12(const QString& Requete);

// The CA12 reports, recapitulative and detailed: the return's filters, except that a manual
// entry counts on the side of the purchase it names alone.
inline constexpr TFamilleFiltres FamilleRapportCA12{.ManuellesSelonAchat = true};
