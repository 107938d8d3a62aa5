#pragma once
// The validation of entries and the closing of a fiscal year, run by the fiscal-years window and
// built in the closing folder: declared here so that the window reaches them without their screens.

class QWidget;
class TMdExercice;

// The two-page validation wizard on the current fiscal year.
void ValiderEcritures(QWidget* Proprietaire);
// The whole closing sequence on the year selected in Module's list; the current year is back in
// force afterwards, whatever the outcome.
void CloturerExercice(QWidget* Proprietaire, TMdExercice& Module);
