#pragma once
// The layout of a credit note on a deposit invoice. Without VAT, for the PDF.

#include "EditionAvoir.h"

class TFrmEFactureAA_PDF : public TEditionAvoirAcompte {
public:
    TFrmEFactureAA_PDF(TDataSet& Document, TQuery& Remboursements, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
