#pragma once
// The layout of a deposit invoice. With VAT, for print and preview: the model of the family.

#include "EditionAcompte.h"

class TFrmEFactures_AC_TVA : public TEditionFactureAcompte {
public:
    TFrmEFactures_AC_TVA(TDataSet& Entete, TDataSet& Acompte, TQuery& Client, bool NoirEtBlanc, const TChoixEdition& Choix = {});

protected:
    // For the variant that makes this layout a PDF.
    TFrmEFactures_AC_TVA(
        const TMembreEdition& Membre, TDataSet& Entete, TDataSet& Acompte, TQuery& Client, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
