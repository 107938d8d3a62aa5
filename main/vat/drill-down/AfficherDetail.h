#pragma once
// Opens the drill-down window of that kind over the caller, modally, with the caller's detail
// table and the amount its lines sum to; returns once the user closed it.

#include "DetailRubrique.h"

#include <optional>

class QWidget;
class TDataSet;

void AfficherDetail(TGenreDetail Genre, QWidget* Appelant, TDataSet& Detail, double Montant);
// What a click on an amount found: its message in the information box, or its window; nothing
// for an amount that takes no click.
void AfficherDetailClic(const std::optional<TDetailClic>& Detail, QWidget* Appelant, TDataSet& Lignes);
