#pragma once
// Fields declared before their dataset opens, so that their handlers and display labels are set
// once and stay across every reopening.

#include "DataSet.h"

#include <initializer_list>

struct TChampDeclare {
    const char* Nom;
    TFieldType Type;
    int Taille = 0;
    const char* Libelle = ""; // none: the field's name
};

void DeclarerChamps(TDataSet& DataSet, std::initializer_list<TChampDeclare> Champs);
