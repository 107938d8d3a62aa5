#pragma once
// The print road of the statements: the print choice, then the layout printed at once or handed
// to its preview. Nothing when the choice is cancelled.

#include <functional>

class TQuickRep;

void ImprimerEtat(TQuickRep& Rapport, const std::function<void()>& Apercu);
