#pragma once
// The layout of a credit note on a deposit invoice. Without VAT, the print layout made a PDF.

#include "FEFacturesAA.h"

class TFrmEFactureAAIMPPDF : public TFrmEFactureAA {
public:
    TFrmEFactureAAIMPPDF(TDataSet& Document, TQuery& Remboursements, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
