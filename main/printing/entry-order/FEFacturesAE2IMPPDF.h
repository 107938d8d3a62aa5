#pragma once
// The entry-order layout of a sales document. Without VAT, as a PDF file made from the print layout.

#include "FEFacturesAE2.h"

class TFrmEFactureAE2_IMPPDF : public TFrmEFactureAE2 {
public:
    TFrmEFactureAE2_IMPPDF(TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
