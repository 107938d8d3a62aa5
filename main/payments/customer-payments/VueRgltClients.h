#pragma once
// What the customer-payment data module asks of the entry window while it is open: the boxes
// that decide what a difference between the amount and the documents becomes, the refund of one
// credit note, and the field to correct.

#include <QString>

class TVueNewRgltClient {
public:
    virtual ~TVueNewRgltClient() = default;

    // 0 "Profit", 1 "Conserver", 2 "Corriger".
    virtual int ChoixEcartExcedent() = 0;
    // 0 "Paiement partiel", 1 "Solder les factures", 2 "Corriger".
    virtual int ChoixEcartInsuffisant() = 0;
    // The refund dialog of the ticked credit note; true when its refund was saved.
    virtual bool RembourserAvoir() = 0;
    // The header field of that column gets the focus.
    virtual void Montrer(const QString& Colonne) = 0;
};
