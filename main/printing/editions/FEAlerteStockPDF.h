#pragma once
// The active articles in stock alert (MdBaseFactDev.QrAlerteStock), as a PDF file.

#include "QuickRep.h"

class TFrmEAlerteStockPDF {
public:
    explicit TFrmEAlerteStockPDF(bool NoirEtBlanc);
    TFrmEAlerteStockPDF(const TFrmEAlerteStockPDF&) = delete;
    TFrmEAlerteStockPDF& operator=(const TFrmEAlerteStockPDF&) = delete;
    virtual ~TFrmEAlerteStockPDF();

    TQuickRep QrEStock;
    bool NoirEtBlanc = false;

    void QrEStockBeforePrint();
};
