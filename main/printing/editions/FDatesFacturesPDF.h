#pragma once
// The invoices between two dates that the invoice-dates screen lists, as a PDF file.

#include "QuickRep.h"

#include <QString>

class TDataSet;

// The invoices the invoice-dates screen shows (DF_NUM, CLI_CODE, CLI_RAISOC, DF_REF, DF_DATE,
// DF_MONTANT, DF_VALIDE, DF_DATE_REGLEE, DF_ANNULEE), published by that screen while it is open;
// null otherwise.
inline TDataSet* TblFacturesDatesFactures = nullptr;

class TFrmEDatesFacturesPDF {
public:
    // The two dates as the screen shows them, dd/mm/yyyy.
    TFrmEDatesFacturesPDF(bool NoirEtBlanc, const QString& DateDebutText, const QString& DateFinText);
    TFrmEDatesFacturesPDF(const TFrmEDatesFacturesPDF&) = delete;
    TFrmEDatesFacturesPDF& operator=(const TFrmEDatesFacturesPDF&) = delete;
    virtual ~TFrmEDatesFacturesPDF();

    TQuickRep QrEDatesFactures;
    bool NoirEtBlanc = false;
    QString DateDebutText, DateFinText;

    void QrEDatesFacturesBeforePrint();
    void QrBandDetailBeforePrint();
};
