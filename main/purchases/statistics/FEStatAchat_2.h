#pragma once
// The purchase statistics without a section per fiscal year: a band for each run of one expense
// type in the year, type and supplier order, the opening expenses and the grand total.

#include "FEStatAchat.h"

class TFrmEStatAchat_2 : public TFrmEStatAchat {
public:
    TFrmEStatAchat_2(TFrmStatAchat* Owner, const QString& LibellePoste, const QString& LibelleFournisseur, double Total, double MontantInit);
};
