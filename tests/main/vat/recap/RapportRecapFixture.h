#pragma once
// The recapitulative CA3 report's fixture, with lines, deposits and invoices of its own.

#include "MRapportRecapTVA.h"
#include "RapportModuleFixture.h"

struct RapportRecapFixture : RapportModuleFixture<TMdRapportRecapTVA> {
    // Lines of the fixture: a sale line and its VAT at a code, due on that day; an untaxed sale
    // without VAT line.
    void vente(const char* Piece, const char* Code, double Ht, double Taux, const QDate& Echeance = QDate(2025, 2, 20));
    // A deductible VAT line of a purchase, on box 20's account.
    void deductible(double Tva);
    // A deposit of the invoice, settled, its lines undeclared.
    void acompte(const char* Numero, const char* Facture, double Soumis, double Tva, double NonSoumis);
    // The invoice settled on that day.
    void factureReglee(const char* Numero, const QDate& Le);
};
