#pragma once
// The layout of a quote, an order or an invoice grouped by goods and services. Without VAT, as a PDF made by the print layout.

#include "FEFacturesAE3.h"

class TFrmEFactureAE3IMPPDF : public TFrmEFactureAE3 {
public:
    TFrmEFactureAE3IMPPDF(TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
