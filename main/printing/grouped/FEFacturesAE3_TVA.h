#pragma once
// The layout of a quote, an order or an invoice grouped by goods and services. With VAT, for print and preview.

#include "EditionRegroupee.h"

class TFrmEFactureAE3_TVA : public TEditionRegroupee {
public:
    TFrmEFactureAE3_TVA(TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix = {});

protected:
    // For the variant that makes this layout a PDF.
    TFrmEFactureAE3_TVA(const TMembreEdition& Membre, TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc,
        const TChoixEdition& Choix = {});
};
