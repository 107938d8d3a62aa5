#pragma once
// The layout of a quote, an order or an invoice grouped by goods and services. With VAT, as a PDF made by the print layout.

#include "FEFacturesAE3_TVA.h"

class TFrmEFactureAE3IMPPDF_TVA : public TFrmEFactureAE3_TVA {
public:
    TFrmEFactureAE3IMPPDF_TVA(TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
