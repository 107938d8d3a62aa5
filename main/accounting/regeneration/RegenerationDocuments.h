#pragma once
// The regeneration of a closed year's documents and books, which the fiscal-years window runs
// through the window registry.

class QDate;
class QWidget;

void RegenererDocuments(QWidget* Proprietaire, int IdExercice, const QDate& Debut, const QDate& Fin);
