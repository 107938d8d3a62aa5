#pragma once
// "Sélection de la TVA": every VAT code of the table, active or not, applicable or not, to pick
// one from; the manual entries and the VAT screens ask through it.

#include <QString>

// Shows the picker modally; true with the current row's code when the user confirms ("Valider", a
// double click, Enter on the grid; an empty table confirms an empty code), false with the code
// unchanged otherwise.
bool ChoisirCodeTVA(QString& Code);
