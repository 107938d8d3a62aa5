#pragma once
// The deposit-invoice family over the sales-layout kit. A deposit invoice ("AC") is one FACTACT
// row on the invoice (a FACTDEV row) it belongs to: the kit's regions read one document, here the
// deposit's columns with the invoice's beside them (its date, object, legal category, reverse
// charge), copied again at each pass. The summary and its payment terms are the family's own.
// Members only give their traits.

#include "EditionVente.h"

#include <memory>

class TClientDataSet;

// The document the kit's regions read: one row, every column of the deposit, then the columns of
// the invoice the deposit has not.
class TDocumentAcompte {
public:
    TDocumentAcompte(TDataSet& Entete, TDataSet& Acompte);
    ~TDocumentAcompte();

    TDataSet& Entete;
    TDataSet& Acompte;
    // The row copied again from the two datasets.
    void Recopier();

protected:
    std::unique_ptr<TClientDataSet> document_;
};

class TEditionFactureAcompte : protected TDocumentAcompte, public TEditionVente {
public:
    // The invoice header (the FACTDEV row), the deposit (QrFactureAC on the one deposit), the
    // customer query for a member with VAT (null otherwise).
    TEditionFactureAcompte(
        const TMembreEdition& Membre, TDataSet& Entete, TDataSet& Acompte, TQuery* Client, bool NoirEtBlanc, const TChoixEdition& Choix = {});

    // The report under the name its callers know it by.
    TQuickRep& QRFactDevAC = QRFactDev;

    using TDocumentAcompte::Acompte;
    using TDocumentAcompte::Entete;

    // The preparation of a deposit invoice, in the order of its page.
    void QRFactDevBeforePrint() override;

protected:
    // The personal-services logo follows the invoice's lines.
    std::pair<QString, QString> DocumentDesLignes() const override;
};
