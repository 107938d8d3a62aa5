#include "EditionLigne.h"

#include "DataSet.h"

void EditerLigne(TDataSet& Donnees)
{
    if (Donnees.State() == dsEdit || Donnees.State() == dsInsert)
        return;
    if (Donnees.IsEmpty())
        Donnees.Append();
    else
        Donnees.Edit();
}

void EcrireLigne(TDataSet& Donnees, const char* Colonne, const QVariant& Valeur)
{
    EditerLigne(Donnees);
    Donnees.FieldByName(QLatin1String(Colonne)).SetValue(Valeur);
}

void ViderColonnes(TDataSet& Donnees, std::initializer_list<const char*> Colonnes)
{
    EditerLigne(Donnees);
    for (const char* c : Colonnes)
        Donnees.FieldByName(QLatin1String(c)).SetValue(QVariant());
}
