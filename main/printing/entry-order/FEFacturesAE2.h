#pragma once
// The entry-order layout of a sales document. Without VAT, for print and preview.

#include "EditionVente.h"

class TFrmEFactureAE2 : public TEditionVente {
public:
    TFrmEFactureAE2(TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix = {});

protected:
    // For the variants that restate this layout.
    TFrmEFactureAE2(const TMembreEdition& Membre, TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc,
        const TChoixEdition& Choix = {});
};
