#pragma once
// The menu's "Saisir écritures": a new manual entry in its own module, shown modally.

class QWidget;

// TypeEcriture 0 to 5: a closing-entry preset; -1 none.
void SaisirEcritureJournal(QWidget* Proprietaire, int TypeEcriture = -1);
