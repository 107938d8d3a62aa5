#pragma once
// What a payment button hands to the payment window, which the sales data module opens through
// the window registry. The receipt takes its number when it is saved.

#include <QString>

struct TDemandePaiement {
    QString TypeDocument; // "FA", "AC", "AV" or "AA"
    QString CliCode;
    QString CliRaisoc;
    QString ModePaiement; // the document's payment mode, empty for a credit note on a deposit
    bool DepuisAcomptes = false; // opened from the deposit-invoice list
    bool AcompteSansFacture = false; // that deposit belongs to no saved invoice yet
};
