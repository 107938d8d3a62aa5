#pragma once
// The entry-order layout of a sales document. Without VAT, as a PDF file.

#include "EditionVente.h"

class TFrmEFactureAE2_PDF : public TEditionVente {
public:
    TFrmEFactureAE2_PDF(TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
