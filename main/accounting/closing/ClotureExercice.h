#pragma once
// The validation of entries and the closing of a fiscal year, which the fiscal-years window runs
// through the window registry.

class QWidget;
class TMdExercice;

// The two-page validation wizard on the current fiscal year.
void ValiderEcritures(QWidget* Proprietaire);
// The whole closing sequence on the year selected in Module's list; the current year is back in
// force afterwards, whatever the outcome.
void CloturerExercice(QWidget* Proprietaire, TMdExercice& Module);
