#pragma once
// The search controls of the customer lists: a search box and the state radio group.

#include <QString>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QWidget;

// A search box of that name and length (0: no limit).
QLineEdit* BoiteRecherche(QWidget* Parent, const QString& Nom, int Longueur);

// "Tous les clients" (0), "Clients actifs" (1, chosen), "Clients inactifs" (2), in the box named
// RgClient.
QButtonGroup* EtatClients(QWidget* Parent, QGroupBox*& Boite);
