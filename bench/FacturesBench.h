#pragma once
// What the timed programs of the sales documents share: the database with the fiscal year 2026
// current, the parameter objects of the start-up, the sales data module, and a document opened as
// its list opens it, with the window registry filled as the program fills it at start.

#include "BaseBench.h"
#include "MFactures.h"
#include "RegistreRempli.h"

#include <memory>

struct TFacturesBench {
    TRegistreRempli registre;
    TBaseBench base;
    TParametresBench parametres;
    std::unique_ptr<TMdFactures> md;

    // The database, the fiscal year, the parameter objects and the data module; false when the
    // database could not be made.
    bool Ouvrir();
    TDatabase& Base() { return base.Module().VaDovuzADO; }
    // The document Numero of that kind: header, options and stored lines, the working set filled
    // from them with its rules off.
    void OuvrirDocument(const QString& Numero, const QString& Type = QStringLiteral("FA"));
};
