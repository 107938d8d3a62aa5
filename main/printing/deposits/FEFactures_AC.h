#pragma once
// The layout of a deposit invoice. Without VAT, for print and preview.

#include "EditionAcompte.h"

class TFrmEFactures_AC : public TEditionFactureAcompte {
public:
    TFrmEFactures_AC(TDataSet& Entete, TDataSet& Acompte, bool NoirEtBlanc, const TChoixEdition& Choix = {});

protected:
    // For the variant that makes this layout a PDF.
    TFrmEFactures_AC(const TMembreEdition& Membre, TDataSet& Entete, TDataSet& Acompte, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
