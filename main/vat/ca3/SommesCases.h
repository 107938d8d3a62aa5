#pragma once
// What each box query of a list adds up to over the groups of lines of a slice, in one pass:
// every group is offered to every filter, and a group the filter takes adds its sums in the
// filter's own sense. The return and the reports read their boxes so.

#include "FiltresCases.h"
#include "MDeclaTVA.h"

#include <map>
#include <vector>

struct TSommesCase {
    double Montant = 0; // as the filter counts a line
    double MontantCents = 0; // each line to the cent first
    double Base = 0;
    double BaseCents = 0;
};

// By the queries' names after QrCase; every filter of the list has its sums, zero when no group
// passes it.
std::map<QString, TSommesCase> SommerCases(
    const std::vector<TMdDeclaTVA::TGroupeLignes>& Groupes, const std::vector<TFiltreCase>& Filtres, const TFamilleFiltres& Famille = {});
