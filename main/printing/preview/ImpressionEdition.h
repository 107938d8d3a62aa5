#pragma once
// What a print button of an edition does: the print choice, then the layout made with its
// black-and-white answer, printed at once on the current printer or previewed under its code.

#include <QDate>
#include <QString>

#include <functional>

class TQuickRep;
struct TValeursEdition;

using TConstruireEdition = std::function<void(bool NoirEtBlanc, const std::function<void(TQuickRep& Rapport)>& Sortir)>;

// Construire makes the layout and hands its report to Sortir, then frees it. False, with nothing
// made, when the choice is cancelled. The preview keeps the values for its PDF.
bool ImprimerEdition(const TValeursEdition& Valeurs, const TConstruireEdition& Construire);
bool ImprimerEditionPeriode(
    const QString& Code, const QString& Reference, const QDate& DateDebut, const QDate& DateFin, const TConstruireEdition& Construire);
