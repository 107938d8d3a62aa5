#pragma once
// The layout of a credit note on a deposit invoice. With VAT, for the PDF.

#include "EditionAvoir.h"

class TFrmEFactureAA_PDF_TVA : public TEditionAvoirAcompte {
public:
    TFrmEFactureAA_PDF_TVA(TDataSet& Document, TQuery& Remboursements, TQuery& Client, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
