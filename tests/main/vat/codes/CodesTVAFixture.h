#pragma once
// The opened-company fixture of the VAT screens: a company of the activity and place a test gives
// (default VAT code "03", activity started in 2020), no question before a deletion or a cancelled
// entry unless a test asks for one, the program clock on 15 June 2026 with that year open.

#include "OpenedCompanyFixture.h"

struct CodesTVA : OpenedCompanyFixture {
    void lignesDeDepart() override;
    void SetUp() override;
    void TearDown() override;

    // The company row changed and read again by its parameter object.
    void societe(int Activite, bool OutreMer);
    // A column of the VAT code.
    QVariant tva(const QString& Code, const char* Colonne);
    // A column of the thresholds of that year.
    QVariant seuil(int Annee, const char* Colonne);
};
