#pragma once
// The grouped family over the sales-layout kit: a quote, an order or an invoice prints its goods
// lines, then its services lines, each group under its own heading and column titles and closed by
// its sub-total. CdsLigFact comes ordered by TYP_ART then DF_NB_LIG. Members only give their traits.

#include "EditionVente.h"

class TEditionRegroupee : public TEditionVente {
public:
    TEditionRegroupee(const TMembreEdition& Membre, TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc,
        const TChoixEdition& Choix = {});

    // The group heading, on the group header band.
    void QRGroup1BeforePrint();
    // The group's sub-total, on the group footer band.
    void FooterBandBeforePrint();
};
