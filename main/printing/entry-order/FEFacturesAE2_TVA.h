#pragma once
// The entry-order layout of a sales document. With VAT, for print and preview.

#include "EditionVente.h"

class TFrmEFactureAE2_TVA : public TEditionVente {
public:
    TFrmEFactureAE2_TVA(TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix = {});

protected:
    // For the variants that restate this layout.
    TFrmEFactureAE2_TVA(const TMembreEdition& Membre, TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc,
        const TChoixEdition& Choix = {});
};
