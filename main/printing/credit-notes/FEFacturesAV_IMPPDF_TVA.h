#pragma once
// The layout of a credit note. With VAT, the print layout made a PDF.

#include "FEFacturesAV_TVA.h"

class TFrmEFacturesAV_IMPPDF_TVA : public TFrmEFactureAV_TVA {
public:
    TFrmEFacturesAV_IMPPDF_TVA(
        TDataSet& Document, TDataSet& Options, TQuery& Remboursements, TQuery& Client, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
