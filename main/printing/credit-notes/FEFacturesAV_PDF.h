#pragma once
// The layout of a credit note. Without VAT, for the PDF.

#include "EditionAvoir.h"

class TFrmEFacturesAV_PDF : public TEditionAvoir {
public:
    TFrmEFacturesAV_PDF(TDataSet& Document, TDataSet& Options, TQuery& Remboursements, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
