#pragma once
// The receipts statistics without a section per fiscal year: the bands of receipt types, the
// opening turnover and the grand total.

#include "FEStatRecette.h"

class TFrmEStatRecette_2 : public TFrmEStatRecette {
public:
    TFrmEStatRecette_2(TFrmStatRecette* Owner, const QString& LibellePoste, const QString& LibelleClient, double Total, double MontantInit);
};
