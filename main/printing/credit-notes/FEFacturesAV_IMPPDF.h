#pragma once
// The layout of a credit note. Without VAT, the print layout made a PDF.

#include "FEFacturesAV.h"

class TFrmEFacturesAV_IMPPDF : public TFrmEFactureAV {
public:
    TFrmEFacturesAV_IMPPDF(TDataSet& Document, TDataSet& Options, TQuery& Remboursements, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
