#pragma once
// Whether a sales document may still be paid, as the database holds it at the moment of asking:
// a settled document (a refunded credit note) or a cancelled one takes no payment. The payment
// commands ask before they open the payment window, the payment itself again in its transaction,
// since another workstation may have paid the document in between.

#include "VclDeriv.h"

#include <QString>

class TEtatReglement {
public:
    TEtatReglement();

    // Why the document Num of kind Type ("FA", "AV", "AA", or "AC" a deposit invoice) can no longer
    // be paid; empty when it can. Verrouiller locks its row for the transaction open: a payment of
    // it on another workstation meanwhile is refused at once.
    QString Refus(const QString& Type, const QString& Num, bool Verrouiller = false);
    // The same, told to the user; true when the payment may go on.
    bool Autoriser(const QString& Type, const QString& Num);

private:
    TSStoredProc spEtat_;
};

// The document as a message names it after its article: "la facture N°…", "l'avoir N°…".
QString DesignationDocument(const QString& Type, const QString& Num);
