#pragma once
// The VAT lines fixture with the recapitulative CA12 report's module on a basis, the program
// clock in February 2025 so that the report opens on the year 2025.

#include "DeclaTVAFixture.h"
#include "MRapportRecapTVACA12.h"

#include <memory>

struct RapportRecapCA12Fixture : LignesTVAFixture {
    void SetUp() override;
    void TearDown() override;

    // GESTION_TVA: "D" debits, "E" receipts.
    void base(const char* Gestion);
    // The report of the year computed into a fresh record.
    void calculer();
    double caseRapport(const char* Champ) const;
    QString texte(const char* Champ) const;
    // A box typed: its value written into the record as the window writes it.
    void saisir(const char* Champ, double Valeur);

    std::unique_ptr<TMdRapportRecapTVACA12> md;
};
