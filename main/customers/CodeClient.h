#pragma once
// The two dialogs of customer codes, for the data module and the screens alike.

#include <QString>

// Asks the code of a new customer, the edit opened on the prefix and limited to the length. The
// code is empty on return unless the user validated one, which then comes back as typed.
void SaisieCodeClient(const QString& Prefixe, int Longueur, QString& Code);

// Replaces the customer's code everywhere in the database by a new one typed by the user; true
// when the code was changed.
bool ModifierCodeClient(const QString& AncienCode, int Longueur);
