#pragma once
// The credit-note family over the sales-layout kit. A credit note ("AV") prints its lines with the
// kit's regions and closes on its own recap: the credited amount, what was refunded and what is
// left to refund. A credit note on a deposit invoice ("AA") prints one line for the deposit it
// cancels, with its own preparation. Members only give their traits.

#include "EditionVente.h"

class TQuery;

// The refunds recorded against a credit note, every row of its refunds dataset summed.
struct TRemboursements {
    double Montant = 0;
    double TVA = 0;
};
// The credit note's refunds dataset reopened on its number, and its rows summed.
TRemboursements LireRemboursements(TEditionVente& E);

class TEditionAvoir : public TEditionVente {
public:
    // The document, its options row, the refunds query (QrAvoirRbt_Edt), the customer query for a
    // member with VAT (null otherwise).
    TEditionAvoir(const TMembreEdition& Membre, TDataSet& Document, TDataSet& Options, TQuery& Remboursements, TQuery* Client, bool NoirEtBlanc,
        const TChoixEdition& Choix = {});

    // The preparation of a credit note, in the order of its page.
    void QRFactDevBeforePrint() override;
};

class TEditionAvoirAcompte : public TEditionVente {
public:
    // The document, the refunds query, the customer query for a member with VAT (null otherwise).
    TEditionAvoirAcompte(
        const TMembreEdition& Membre, TDataSet& Document, TQuery& Remboursements, TQuery* Client, bool NoirEtBlanc, const TChoixEdition& Choix = {});

    // The report under the name its callers know it by.
    TQuickRep& QRFactDevAA = QRFactDev;

    // The preparation of a credit note on a deposit, on its one line.
    void QRFactDevBeforePrint() override;
};
