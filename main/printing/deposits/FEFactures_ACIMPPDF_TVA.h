#pragma once
// The layout of a deposit invoice. With VAT, the print layout made a PDF.

#include "FEFactures_AC_TVA.h"

class TFrmEFactures_ACIMPPDF_TVA : public TFrmEFactures_AC_TVA {
public:
    TFrmEFactures_ACIMPPDF_TVA(TDataSet& Entete, TDataSet& Acompte, TQuery& Client, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
