#pragma once
// The in-memory lines a test report runs over: a family (the group), a designation, a web link
// and a rich text per line.

#include "ClientDataSet.h"

#include <QString>

#include <memory>
#include <vector>

struct TLigne {
    QString Famille;
    QString Designation;
    QString Lien;
    QString Html;
};

std::unique_ptr<TClientDataSet> CreerLignes(const std::vector<TLigne>& Lignes);

// Count lines of family "A", designations "Ligne 1" to "Ligne <Nombre>".
std::vector<TLigne> LignesNumerotees(int Nombre);
