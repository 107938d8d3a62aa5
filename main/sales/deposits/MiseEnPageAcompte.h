#pragma once
// The layouts of a deposit invoice and of a credit note on a deposit: what the print roads ask of
// one, chosen by the catalogue of sales layouts and built on the deposit modules' datasets.

#include "CatalogueVente.h"

#include <functional>
#include <memory>

class TDataSet;
class TMdFactures_AA;
class TMdFactures_AC;
class TQuickRep;

// A layout built on its datasets, alive while its report is shown, printed or exported.
class TEditionAcompte {
public:
    virtual ~TEditionAcompte() = default;
    virtual TQuickRep& Rapport() = 0;
};

struct TMiseEnPageAcompte {
    // A deposit layout on the document header given and the deposit module's QrFactureAC
    // (reduced to the deposit) and QrClient, with what its road asked (DemanderChoixAcompte).
    std::function<std::unique_ptr<TEditionAcompte>(TDataSet& Entete, TMdFactures_AC& Module, bool NoirEtBlanc, const TChoixEdition& Choix)> Creer;

    explicit operator bool() const { return static_cast<bool>(Creer); }
};

struct TMiseEnPageAvoirAcompte {
    // A layout of the credit note the base module's QrFacture holds, with the list module's
    // QrClient and refunds, with what its road asked (DemanderChoixAvoirAcompte).
    std::function<std::unique_ptr<TEditionAcompte>(TMdFactures_AA& Module, bool NoirEtBlanc, const TChoixEdition& Choix)> Creer;

    explicit operator bool() const { return static_cast<bool>(Creer); }
};

TMiseEnPageAcompte ChoixMiseEnPageAcompte(bool AvecTVA, TSortieEdition Sortie);
// What a print of the deposit, or of the credit note on one, asks before its layouts.
TChoixEdition DemanderChoixAcompte(TDataSet& Entete, TMdFactures_AC& Module);
TChoixEdition DemanderChoixAvoirAcompte(TMdFactures_AA& Module);
TMiseEnPageAvoirAcompte ChoixMiseEnPageAvoirAcompte(bool AvecTVA, TSortieEdition Sortie);

// Whether a print button may be on: the paper member of that VAT status exists.
bool AcompteImprimable(bool AvecTVA);
bool AvoirAcompteImprimable(bool AvecTVA);
