#pragma once
// The printed CA3 return: one page of every box of a return in its three columns, read from the
// boxes row the caller opened (the CA3 module's TblDeclaTVARecap).

#include "QuickRep.h"

class TDataSet;

class TFrmEDeclaTVACA3 {
public:
    // Recap outlives the layout.
    TFrmEDeclaTVACA3(TDataSet& Recap, bool NoirEtBlanc);
    TFrmEDeclaTVACA3(const TFrmEDeclaTVACA3&) = delete;
    TFrmEDeclaTVACA3& operator=(const TFrmEDeclaTVACA3&) = delete;

    TQuickRep QrERapportTVACA3;
    const bool NoirEtBlanc;

    void QrERapportTVACA3BeforePrint();

private:
    TDataSet& recap_;
};
