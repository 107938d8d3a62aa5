#pragma once
// The regeneration of a closed year's documents and books, run by the fiscal-years window and
// built in the regeneration folder, which reaches the print layouts.

class QDate;
class QWidget;

void RegenererDocuments(QWidget* Proprietaire, int IdExercice, const QDate& Debut, const QDate& Fin);
