#pragma once
// Changes to the one row of a settings table from the screens: the row goes into edit mode unless
// it is being edited or inserted already, and an empty table gets its row.

#include <QVariant>

#include <initializer_list>

class TDataSet;

void EditerLigne(TDataSet& Donnees);
void EcrireLigne(TDataSet& Donnees, const char* Colonne, const QVariant& Valeur);
// Empties the columns (NULL).
void ViderColonnes(TDataSet& Donnees, std::initializer_list<const char*> Colonnes);
