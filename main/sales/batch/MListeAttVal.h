#pragma once
// The data module of the list of invoices awaiting validation: the invoices of the fiscal years up
// to the current one that are neither validated, paid nor cancelled, and the deposit invoices not
// validated of invoices still unpaid, with their amounts. It reads and writes nothing else.

#include "ClientDataSet.h"
#include "QrSigma.h"
#include "VclDeriv.h"

#include <QObject>
#include <QString>

class TMdListeAttVal : public QObject {
    Q_OBJECT
public:
    explicit TMdListeAttVal(QObject* owner = nullptr);

    // Both kinds of row in the same columns: DF_NUM, DF_TYPE ("AC" for a deposit), DF_REF,
    // DF_DATE, CLI_RAISOC, DF_MONTANT (a deposit's amount excluding VAT), CLI_CODE, DF_ACOMPTE,
    // DF_MONTANT_TVA, DF_MONTANT_TTC (a deposit's own amount); no defined order.
    TSQuery TblFactures;
    // The list shown: DF_NUM, DF_TYPE, DF_REF, DF_DATE, CLI_RAISOC, CLI_CODE and the amounts
    // DF_MONTANT_HT, DF_MONTANT_TVA and DF_MONTANT (including VAT).
    TClientDataSet CdsFactures;
    TSDataSource DsFactures;

    // Fills the list for the entity (ToutesEntites: all of them), on its first row, and returns
    // the total including VAT. An invoice whose amounts the database cannot give is listed at 0
    // after the error's message.
    double ChargerListe(const QString& Entite);

private:
    void AjouterLigne();

    QString modele_;
};

// The module of the open list, if any.
inline TMdListeAttVal* MdListeAttVal = nullptr;
