#pragma once
// The cancellation of an invoice whose payment request the service cancelled: a credit note on
// it, and on each deposit of an unpaid invoice not credited yet, posted. Every question comes
// first (the VAT period, the confirmation, the date, each number typed by hand); then the credit
// notes, their numbers drawn in turn, and their postings are written in one transaction: all of
// it, or nothing.

#include <QString>

namespace Complement {
class TMdBaseFactDev;
}

class TAnnulationFacture {
public:
    explicit TAnnulationFacture(Complement::TMdBaseFactDev& Module)
        : module_(Module)
    {
    }

    // Nothing for a request without a row or an invoice already cancelled, nor when the user
    // declines a question or leaves a number entry. A credit note dated before an unpaid invoice
    // is refused with its message and a silent abort. A database error reaches the caller, with
    // nothing written.
    void Maj_Facture_Annulation(const QString& idDemandePaiement);

private:
    Complement::TMdBaseFactDev& module_;
};
