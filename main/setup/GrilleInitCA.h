#pragma once
// The month grid of the initial figures, shared by the company's windows and the per-entity entry
// windows: for the turnover, goods, goods VAT, services, services VAT and invoice count of each
// month; for the expenses, the amount and its VAT.

class QHBoxLayout;
class QPushButton;
class QWidget;
class TDataSet;
class TFieldBinder;
struct TSaisieCA;

enum class TFiguresInit { Recettes, Depenses };

// The help text and the grid, with its edits bound to the monthly columns.
QWidget* GrilleInitCA(TFiguresInit Figures, TFieldBinder& Binder, QWidget* Parent);
// Enables the columns and the VAT months that take an entry.
void ActiverGrilleInitCA(QWidget& Grille, TFiguresInit Figures, const TSaisieCA& Saisie);

// "Fermer", "Annuler" and "Enregistrer" at the bottom of an entry window.
QHBoxLayout* BoutonsInitCA(QWidget* Fenetre, QPushButton*& Enregistrer, QPushButton*& Annuler, QPushButton*& Fermer);
