#pragma once
// The entry-order layout of a sales document. With VAT, as a PDF file made from the print layout.

#include "FEFacturesAE2_TVA.h"

class TFrmEFactureAE2_IMPPDF_TVA : public TFrmEFactureAE2_TVA {
public:
    TFrmEFactureAE2_IMPPDF_TVA(TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
