#pragma once
// What the timed programs of the articles' figures share: the database with the fiscal year 2026
// current, the parameter objects of the start-up, the article data module, and articles and their
// sales written by the engine itself.

#include "BaseBench.h"
#include "MArticles.h"

#include <memory>

struct TVentesArticlesBench {
    TBaseBench base;
    TParametresBench parametres;
    std::unique_ptr<TMdArticles> md;

    // The database, the fiscal year, the parameter objects and the data module; false when the
    // database could not be made.
    bool Ouvrir();
    ~TVentesArticlesBench();
    TDatabase& Base() { return base.Module().VaDovuzADO; }
    // Articles "ART000001" … with one tariff each, a purchase price and a purchase VAT code.
    void Articles(int Nombre);
    // Validated invoices of 2026 of three lines each over the articles, one in ten a credit note;
    // the dates run over the whole year.
    void Ventes(int Factures, int Articles);
    // Ouvrir, then 10,000 articles and 100,000 documents (fewer in the smoke run).
    bool OuvrirAvecVentes();
};
