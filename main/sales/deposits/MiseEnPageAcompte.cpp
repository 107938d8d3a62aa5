/*
 * Builds the layouts of deposit invoices (kind AC) and of credit notes on deposits (kind AA) from
 * the catalogue of sales layouts. Each choice asks MembreVente for the member of its kind, VAT
 * status and output, and captures it in a Creer function that later gathers the datasets, adds the
 * caller's choices and wraps the layout built. The questions asked before a print gather the same
 * datasets through the same helpers.
 */
#include "MiseEnPageAcompte.h"

#include "EditionVente.h"
#include "MBaseFactDev.h"
#include "MFactures_AA.h"
#include "MFactures_AC.h"

namespace {

// A layout of the sales kit as the deposit roads hold it.
class TEditionKit : public TEditionAcompte {
public:
    // Takes sole ownership of the layout, so a reference got from Rapport must not be used after
    // this object is gone.
    explicit TEditionKit(std::unique_ptr<TEditionVente> Edition)
        : edition_(std::move(Edition))
    {
    }
    TQuickRep& Rapport() override { return edition_->QRFactDev; }

private:
    std::unique_ptr<TEditionVente> edition_;
};

TDonneesVente DonneesAcompte(TDataSet& Entete, TMdFactures_AC& Module)
{
    TDonneesVente d;
    // Only addresses are stored here: the header and the module must outlive the layout built on
    // them.
    d.Document = &Entete;
    d.Acompte = &Module.QrFactureAC;
    d.Client = &Module.QrClient;
    return d;
}

TDonneesVente DonneesAvoirAcompte(TMdFactures_AA& Module)
{
    TDonneesVente d;
    // The credit note itself comes from the global base module, not from Module, so MdBaseFactDev
    // must exist by then.
    d.Document = &MdBaseFactDev->QrFacture;
    d.Remboursements = &Module.QrAvoirRbt_Edt;
    d.Client = &Module.QrClient;
    return d;
}

} // namespace

TMiseEnPageAcompte ChoixMiseEnPageAcompte(bool AvecTVA, TSortieEdition Sortie)
{
    const TMembreVente membre = MembreVente(QStringLiteral("AC"), AvecTVA, false, Sortie);
    // With no such member the result holds no Creer and converts to false; test it before calling,
    // since an empty std::function throws.
    if (!membre)
        return {};
    return {[membre](TDataSet& Entete, TMdFactures_AC& Module, bool NoirEtBlanc, const TChoixEdition& Choix) -> std::unique_ptr<TEditionAcompte> {
        TDonneesVente d = DonneesAcompte(Entete, Module);
        d.Choix = Choix;
        return std::make_unique<TEditionKit>(membre.Creer(d, NoirEtBlanc));
    }};
}

TMiseEnPageAvoirAcompte ChoixMiseEnPageAvoirAcompte(bool AvecTVA, TSortieEdition Sortie)
{
    const TMembreVente membre = MembreVente(QStringLiteral("AA"), AvecTVA, false, Sortie);
    if (!membre)
        return {};
    return {[membre](TMdFactures_AA& Module, bool NoirEtBlanc, const TChoixEdition& Choix) -> std::unique_ptr<TEditionAcompte> {
        TDonneesVente d = DonneesAvoirAcompte(Module);
        d.Choix = Choix;
        return std::make_unique<TEditionKit>(membre.Creer(d, NoirEtBlanc));
    }};
}

TChoixEdition DemanderChoixAcompte(TDataSet& Entete, TMdFactures_AC& Module)
{
    return DemanderChoixVente(QStringLiteral("AC"), DonneesAcompte(Entete, Module));
}

TChoixEdition DemanderChoixAvoirAcompte(TMdFactures_AA& Module)
{
    return DemanderChoixVente(QStringLiteral("AA"), DonneesAvoirAcompte(Module));
}

bool AcompteImprimable(bool AvecTVA)
{
    return static_cast<bool>(ChoixMiseEnPageAcompte(AvecTVA, TSortieEdition::Papier));
}

bool AvoirAcompteImprimable(bool AvecTVA)
{
    return static_cast<bool>(ChoixMiseEnPageAvoirAcompte(AvecTVA, TSortieEdition::Papier));
}
