#pragma once
// Opens the drill-down window of that kind over the caller, modally, with the caller's detail
// table and the amount its lines sum to; returns once the user closed it.

#include "DetailRubrique.h"

class QWidget;
class TDataSet;

void AfficherDetail(TGenreDetail Genre, QWidget* Appelant, TDataSet& Detail, double Montant);
