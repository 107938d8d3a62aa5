#pragma once
// The layout of a credit note on a deposit invoice. With VAT, the print layout made a PDF.

#include "FEFacturesAA_TVA.h"

class TFrmEFactureAAIMPPDF_TVA : public TFrmEFactureAA_TVA {
public:
    TFrmEFactureAAIMPPDF_TVA(TDataSet& Document, TQuery& Remboursements, TQuery& Client, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
