#pragma once
// The entry-order layout of a sales document. With VAT, as a PDF file.

#include "EditionVente.h"

class TFrmEFactureAE2_PDF_TVA : public TEditionVente {
public:
    TFrmEFactureAE2_PDF_TVA(TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
