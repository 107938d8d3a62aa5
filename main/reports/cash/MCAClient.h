#pragma once
// The money collected over a period, from the receipts book: by customer (with the customer's
// invoices of the period counted) and by payment mode. Names and counts come with the sums, by
// grouped queries. Receipts of the types "GAINSDIV" and "PERTE" count nowhere.

#include "ClientDataSet.h"
#include "QrSigma.h"

#include <QDate>
#include <QObject>

class TMdCAClient : public QObject {
    Q_OBJECT
public:
    explicit TMdCAClient(QObject* owner = nullptr);
    ~TMdCAClient() override;

    // DATE_DEB, DATE_FIN. By customer: CODE, CLI_RAISOC, MONTANT, MONTANT_HT, MONTANT_TVA; by
    // payment mode (modes without TYPE_PAIEMENT row left out): CODE, LIBELLE, MONTANT, NB_FACT;
    // both by amount descending. The invoices of the period by customer: CLI_CODE, NB. The total
    // of the receipts: MONTANT.
    TSQuery QrCAClient, QrCAModPai, QrFactures, QrTotal;
    // LIBELLE, MONTANT, MONTANT_HT, MONTANT_TVA, POURCENTAGE, NB_FACT; by amount descending.
    TClientDataSet CdsCAClient;
    // LIBELLE, MONTANT, POURCENTAGE, NB_FACT; by amount descending.
    TClientDataSet CdsCAModPai;

    void CalculerClients(const QDate& Debut, const QDate& Fin);
    void CalculerModes(const QDate& Debut, const QDate& Fin);
};

// A share of the total in percent, to the cent; 0 for a zero total.
double Pourcentage(double Montant, double Total);
