#pragma once
// The opened-company fixture of the CA12 windows: a company on the simplified regime on the
// debits basis, 2025 and 2026 open, the program clock on 20 January 2026, the VAT modules of the
// pair, and the 2025 return listed "En cours" with its CA12 record.

#include "MDeclaTVACA12.h"
#include "OpenedCompanyFixture.h"

#include <memory>

struct FenetresCA12Fixture : OpenedCompanyFixture {
    void lignesDeDepart() override;
    void SetUp() override;
    void TearDown() override;

    // A line of 2025 on that account with that VAT code, balanced on the customers' account.
    void ligneCA12(const char* Compte, const char* Code, double Debit, double Credit, double Base = 0);
    double enregistre(const char* Colonne);

    std::unique_ptr<TMdDeclaTVA> md;
    std::unique_ptr<TMdDeclaTVACA12> md12;
    int prochaineLigne = 1;
};
