/*
 * Adds each field to a dataset, with a display label only where the declaration gives a non-empty
 * one.
 */
#include "DeclarerChamps.h"

void DeclarerChamps(TDataSet& DataSet, std::initializer_list<TChampDeclare> Champs)
{
    for (const TChampDeclare& c : Champs) {
        TField& champ = DataSet.AddField(QString::fromLatin1(c.Nom), c.Type, c.Taille);
        if (*c.Libelle)
            champ.SetDisplayLabel(QString::fromUtf8(c.Libelle));
    }
}
