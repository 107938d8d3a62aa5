#pragma once
// The layout of a credit note on a deposit invoice. With VAT, for print and preview.

#include "EditionAvoir.h"

class TFrmEFactureAA_TVA : public TEditionAvoirAcompte {
public:
    TFrmEFactureAA_TVA(TDataSet& Document, TQuery& Remboursements, TQuery& Client, bool NoirEtBlanc, const TChoixEdition& Choix = {});

protected:
    // For the variant that makes this layout a PDF.
    TFrmEFactureAA_TVA(
        const TMembreEdition& Membre, TDataSet& Document, TQuery& Remboursements, TQuery& Client, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
