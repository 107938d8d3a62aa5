#pragma once
// The preview of the document current in a customer's history list, in its printed layout: the
// header read by its number and kind, the line table and VAT breakdown prepared as every print
// road of sales documents prepares them, the layout chosen by the catalogue of sales layouts by
// its kind, the VAT status at its date and the model. TypeDFCourant is set to its kind and left so.

#include "CatalogueVente.h"
#include "RoutePDFVente.h"

#include <memory>
#include <optional>

class TEditionVente;
class TMdHistoriqueClient;

struct TApercuClient {
    QString Type;
    TMembreVente Membre;
    // The document's number, VAT status and model, and the datasets of the module it reads.
    TDocumentVente Document;
    // Deposit invoices and their credit notes are always in colour.
    bool NoirEtBlanc = false;
};

// Reads the current row of CdsFactClient and prepares its preview; none for a kind that previews
// nothing (a contract).
std::optional<TApercuClient> PreparerApercuClient(TMdHistoriqueClient& Module);

// The layout of the prepared document, with what its road asks first (language, bank account).
std::unique_ptr<TEditionVente> CreerApercuClient(const TApercuClient& Apercu);

// "Aperçu" of the history: the preparation, then the layout shown until the preview closes, its
// PDF button on the same document.
void ApercuDocumentClient(TMdHistoriqueClient& Module);
