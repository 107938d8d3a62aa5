#pragma once
// The layout of a credit note. With VAT, for print and preview.

#include "EditionAvoir.h"

class TFrmEFactureAV_TVA : public TEditionAvoir {
public:
    TFrmEFactureAV_TVA(
        TDataSet& Document, TDataSet& Options, TQuery& Remboursements, TQuery& Client, bool NoirEtBlanc, const TChoixEdition& Choix = {});

protected:
    // For the variant that makes this layout a PDF.
    TFrmEFactureAV_TVA(const TMembreEdition& Membre, TDataSet& Document, TDataSet& Options, TQuery& Remboursements, TQuery& Client, bool NoirEtBlanc,
        const TChoixEdition& Choix = {});
};
