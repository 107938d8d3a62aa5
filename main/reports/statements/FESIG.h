#pragma once
// The printed intermediate management balances ("SIG"), one portrait page: the 33 lines and
// their four columns, in the fields' plain number text ("0" for zero).

#include "FESynthese.h"

class TMdSIG;

class TFrmESIG : public TFrmESynthese {
public:
    TFrmESIG(TMdSIG& Module, const QDate& Debut, const QDate& Fin);

    void Imprimer() { TFrmESynthese::Imprimer(QStringLiteral("SIG")); }
};
