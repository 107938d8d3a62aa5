#pragma once
// The stock list as printed: the list's rows in its order and filter, under the value of the
// whole stock.

#include "QuickRep.h"

class TMdStock;

class TFrmEStock {
public:
    TFrmEStock(TMdStock& Module, bool NoirEtBlanc);
    TFrmEStock(const TFrmEStock&) = delete;
    TFrmEStock& operator=(const TFrmEStock&) = delete;
    virtual ~TFrmEStock();

    TQuickRep QrEArticles;
    bool NoirEtBlanc = false;

    void QrEArticlesBeforePrint();

private:
    TMdStock& md_;
};

// The preview's PDF road to "Stock.pdf", on the stock list's module.
void DefinirEditionStockPDF();
