#pragma once
// The invoices between two dates as the invoice-dates screen lists them, on A4 landscape: one
// line per invoice of the screen's query, in its order, under the period's title.

#include "QuickRep.h"

#include <QString>

class TDataSet;

class TFrmEDatesFactures {
public:
    // Factures: the screen's query, open; the two dates written dd/mm/yyyy.
    TFrmEDatesFactures(TDataSet& Factures, bool NoirEtBlanc, const QString& DateDebutText, const QString& DateFinText);
    TFrmEDatesFactures(const TFrmEDatesFactures&) = delete;
    TFrmEDatesFactures& operator=(const TFrmEDatesFactures&) = delete;
    virtual ~TFrmEDatesFactures();

    TQuickRep QrEDatesFactures;
    bool NoirEtBlanc = false;
    QString DateDebutText, DateFinText;

    void QrEDatesFacturesBeforePrint();
    void QrBandDetailBeforePrint();
};
