#pragma once
// The layout of a deposit invoice. Without VAT, the print layout made a PDF.

#include "FEFactures_AC.h"

class TFrmEFactures_ACIMPPDF : public TFrmEFactures_AC {
public:
    TFrmEFactures_ACIMPPDF(TDataSet& Entete, TDataSet& Acompte, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
