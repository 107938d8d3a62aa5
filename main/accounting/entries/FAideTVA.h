#pragma once
// "Sélection de la TVA": every VAT code of the table, active or not, to pick one from.

#include <QString>

// Shows the picker modally; true with the chosen two-character code when the user confirms, false
// (the code unchanged) otherwise.
bool ChoisirCodeTVA(QString& Code);
