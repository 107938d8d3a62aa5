#pragma once
// The menu's "Liste des écritures saisies manuellement".

class QWidget;

// The list of manual entries, shown modally.
void AfficherListeEcritures(QWidget* Proprietaire);
