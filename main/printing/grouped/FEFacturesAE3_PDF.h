#pragma once
// The layout of a quote, an order or an invoice grouped by goods and services. Without VAT, as a PDF.

#include "EditionRegroupee.h"

class TFrmFacturesAE3_PDF : public TEditionRegroupee {
public:
    TFrmFacturesAE3_PDF(TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix = {});
};
