#pragma once
// The layout that prints a sales document, chosen by the catalogue of sales layouts and built on
// the datasets of the sales data module.

#include "CatalogueVente.h"

class TMdFactures;

// The module's current document: TblFactures with TblFactOpt, its refunds and its customer.
TDonneesVente DonneesVentes(TMdFactures& Module);

// What a print of the module's current document asks before its layouts, once for all of them.
TChoixEdition DemanderChoixVentes(TMdFactures& Module);

struct TMiseEnPage : TMembreVente {
    // A new layout on the module's current document, with what its road asked.
    std::unique_ptr<TEditionVente> Creer(TMdFactures& Module, bool NoirEtBlanc, const TChoixEdition& Choix) const;
};

// None for the kinds the sales module does not hold ("AC", "AA").
TMiseEnPage ChoixMiseEnPage(const QString& Type, bool AvecTVA, bool Regroupe, TSortieEdition Sortie);

// Gives the PDF route of the sales preview the current document of each kind: "FA", "DV", "BC"
// and "AV" in the sales module, "AC" in the deposits module (on the header its print road reads),
// "AA" in the base module's QrFacture with the deposit-credit module's refunds and customer. Run
// once at start.
void DefinirDocumentsVentePDF();
