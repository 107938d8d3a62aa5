#pragma once
// The layout of a credit note on a deposit invoice. Without VAT, for print and preview.

#include "EditionAvoir.h"

class TFrmEFactureAA : public TEditionAvoirAcompte {
public:
    TFrmEFactureAA(TDataSet& Document, TQuery& Remboursements, bool NoirEtBlanc, const TChoixEdition& Choix = {});

protected:
    // For the variant that makes this layout a PDF.
    TFrmEFactureAA(const TMembreEdition& Membre, TDataSet& Document, TQuery& Remboursements, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
