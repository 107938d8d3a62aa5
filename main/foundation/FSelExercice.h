#pragma once
// The fiscal-year picker: the rows of EXERCICES, most recent first, for the commands that work
// inside one fiscal year and for the start of day when several years are open.

#include "FListeSelection.h"

#include <QDate>

class TFrmSelExercice : public TFrmListeSelection {
    Q_OBJECT
public:
    explicit TFrmSelExercice(QWidget* parent = nullptr);
};

// Shows the picker. On "Valider" stores the current row's ID, DT_DEB_EX, DT_FIN_EX and whether
// EX_CLOTURE is "T" (an empty list gives 0, null dates and false) and returns true; on "Annuler"
// leaves the four untouched and returns false.
bool SelectionExercice(int& IdExercice, QDate& DebutExercice, QDate& FinExercice, bool& Cloture);
