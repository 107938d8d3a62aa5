#pragma once
// The layout of a quote, an order or an invoice grouped by goods and services. With VAT, as a PDF.

#include "EditionRegroupee.h"

class TFrmFacturesAE3_PDF_TVA : public TEditionRegroupee {
public:
    TFrmFacturesAE3_PDF_TVA(TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
