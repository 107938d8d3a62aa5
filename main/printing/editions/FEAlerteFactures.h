#pragma once
// The quotes and invoices past their due date that the overdue-invoice alert collected
// (MdBaseFactDev.CdsFacturesDVFAImp).

#include "QuickRep.h"

class TFrmEAlerteFactures {
public:
    explicit TFrmEAlerteFactures(bool NoirEtBlanc);
    TFrmEAlerteFactures(const TFrmEAlerteFactures&) = delete;
    TFrmEAlerteFactures& operator=(const TFrmEAlerteFactures&) = delete;
    virtual ~TFrmEAlerteFactures();

    TQuickRep QrEFactures;
    bool NoirEtBlanc = false;

    void QrEFacturesBeforePrint();
};
