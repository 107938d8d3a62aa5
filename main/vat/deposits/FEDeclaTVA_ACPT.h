#pragma once
// The printed deposit notice: its eight boxes in two sections and the notice of the form, read
// from the row the caller opened (the deposits module's TblDeclaTVARecap).

#include "QuickRep.h"

class TDataSet;

class TFrmEDeclaTVA_ACPT {
public:
    // Recap outlives the layout.
    TFrmEDeclaTVA_ACPT(TDataSet& Recap, bool NoirEtBlanc);
    TFrmEDeclaTVA_ACPT(const TFrmEDeclaTVA_ACPT&) = delete;
    TFrmEDeclaTVA_ACPT& operator=(const TFrmEDeclaTVA_ACPT&) = delete;

    TQuickRep QrERapportTVA;
    const bool NoirEtBlanc;

    void QrERapportTVABeforePrint();

private:
    TDataSet& recap_;
};
