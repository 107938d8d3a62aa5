#pragma once
// The layout of a credit note. With VAT, for the PDF.

#include "EditionAvoir.h"

class TFrmEFacturesAV_PDF_TVA : public TEditionAvoir {
public:
    TFrmEFacturesAV_PDF_TVA(
        TDataSet& Document, TDataSet& Options, TQuery& Remboursements, TQuery& Client, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
