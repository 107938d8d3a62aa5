#pragma once
// What a payment button hands to the payment window, and the window itself, declared without
// widgets so that the sales data module opens it as it opens its date dialogs. The payment
// window's folder implements it. The receipt takes its number when it is saved.

#include <QString>

class TMdFactures;

struct TDemandePaiement {
    QString TypeDocument; // "FA", "AC", "AV" or "AA"
    QString CliCode;
    QString CliRaisoc;
    QString ModePaiement; // the document's payment mode, empty for a credit note on a deposit
    bool DepuisAcomptes = false; // opened from the deposit-invoice list
    bool AcompteSansFacture = false; // that deposit belongs to no saved invoice yet
};

// Shows the payment window modally over the current document of Module; returns once it is closed.
void OuvrirPaiement(TMdFactures& Module, const TDemandePaiement& Demande);
