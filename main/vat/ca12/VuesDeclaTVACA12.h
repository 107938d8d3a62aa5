#pragma once
// What the CA12 module asks of the CA12 preparation window and of the CA12 forced-values window
// while they are open.

#include "VueDeclaTVAForcer.h"

#include <QString>

class TVueSoldeCA12 {
public:
    virtual ~TVueSoldeCA12() = default;
    // The balance caption ("TVA due", "Crédit de TVA" ...) and its amount, already formatted.
    virtual void AfficherSolde(const QString& Libelle, const QString& Montant) = 0;
};

class TVueDeclaTVA12 : public TVueSoldeCA12 {
public:
    // The edits of boxes 20 and 21 with the information button for the flat rate, or their
    // read-only amounts for the deductions on invoices.
    virtual void AfficherDeductions(bool Forfait) = 0;
};

class TVueDeclaTVACA12Forcer : public TVueSoldeCA12, public TVueDeclaTVAForcer { };
