#pragma once
// The layout of a quote, an order or an invoice grouped by goods and services. Without VAT, for print and preview.

#include "EditionRegroupee.h"

class TFrmEFactureAE3 : public TEditionRegroupee {
public:
    TFrmEFactureAE3(TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix = {});

protected:
    // For the variant that makes this layout a PDF.
    TFrmEFactureAE3(const TMembreEdition& Membre, TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc,
        const TChoixEdition& Choix = {});
};
