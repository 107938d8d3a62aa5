#pragma once
// The FEC window, for the main menu and for the end of a fiscal year's closing.

class QWidget;

// Opens "Génération du Fichier des Ecritures Comptables (FEC)" modally, on "Exercice en cours".
void AfficherFEC(QWidget* Proprietaire);
