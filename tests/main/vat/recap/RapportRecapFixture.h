#pragma once
// The VAT lines fixture with the recapitulative report's module on a basis, the program clock in
// February 2025 so that the report opens on the first quarter.

#include "LignesTVAFixture.h"
#include "MRapportRecapTVA.h"

#include <memory>

struct RapportRecapFixture : LignesTVAFixture {
    void SetUp() override;
    void TearDown() override;

    // GESTION_TVA: "D" debits, "E" receipts.
    void base(const char* Gestion);
    // The report of the first quarter computed into a fresh record.
    void calculer();
    double caseRapport(const char* Champ) const;
    QString texte(const char* Champ) const;

    // Lines of the fixture: a sale line and its VAT at a code, due on that day; an untaxed sale
    // without VAT line.
    void vente(const char* Piece, const char* Code, double Ht, double Taux, const QDate& Echeance = QDate(2025, 2, 20));
    // A deductible VAT line of a purchase, on box 20's account.
    void deductible(double Tva);
    // A deposit of the invoice, settled, its lines undeclared.
    void acompte(const char* Numero, const char* Facture, double Soumis, double Tva, double NonSoumis);
    // The invoice settled on that day.
    void factureReglee(const char* Numero, const QDate& Le);

    std::unique_ptr<TMdRapportRecapTVA> md;
};
