#pragma once
// The printed balance sheet ("BI"), one landscape page: the assets of N (gross, depreciation,
// net) and their net of N-1, the liabilities of N and N-1, with their full amounts.

#include "FESynthese.h"

class TMdBilan;

class TFrmEBilan : public TFrmESynthese {
public:
    TFrmEBilan(TMdBilan& Module, const QDate& Debut, const QDate& Fin);

    void Imprimer() { TFrmESynthese::Imprimer(QStringLiteral("BI")); }
};
