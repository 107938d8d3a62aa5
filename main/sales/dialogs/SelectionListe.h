#pragma once
// The ticks of a picking list: a one-character column, "T" ticked, "F" not, and the "Tous" button
// whose caption tells what a click on it does ("Tous" ticks every row, "Aucun" unticks them).
// The cursor stays on its row.

#include <QString>

class QAbstractButton;
class TDataSet;

// Toggles the current row; the button then reads "Aucun" when every row is ticked, else "Tous".
void BasculerSelection(TDataSet& Liste, const QString& Champ, QAbstractButton* BtnTous);
// Follows the button's caption, which then reads the other way.
void SelectionnerTous(TDataSet& Liste, const QString& Champ, QAbstractButton* BtnTous);
int NombreSelectionnes(const TDataSet& Liste, const QString& Champ);
