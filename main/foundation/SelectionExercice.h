#pragma once
// The fiscal-year choice, without its window: what the program puts in the window registry for the
// business layer to ask when several years are open. The picker TFrmSelExercice answers it.

class QDate;

// Shows the picker. On "Valider" stores the current row's ID, DT_DEB_EX, DT_FIN_EX and whether
// EX_CLOTURE is "T" (an empty list gives 0, null dates and false) and returns true; on "Annuler"
// leaves the four untouched and returns false.
bool SelectionExercice(int& IdExercice, QDate& DebutExercice, QDate& FinExercice, bool& Cloture);
