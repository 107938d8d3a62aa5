#pragma once
// The layout of a credit note. Without VAT, for print and preview.

#include "EditionAvoir.h"

class TFrmEFactureAV : public TEditionAvoir {
public:
    TFrmEFactureAV(TDataSet& Document, TDataSet& Options, TQuery& Remboursements, bool NoirEtBlanc, const TChoixEdition& Choix = {});

protected:
    // For the variant that makes this layout a PDF.
    TFrmEFactureAV(const TMembreEdition& Membre, TDataSet& Document, TDataSet& Options, TQuery& Remboursements, bool NoirEtBlanc,
        const TChoixEdition& Choix = {});
};
