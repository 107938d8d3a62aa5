/*
 * Holds a band's components and leaves to its report what spans bands: the printable width and the
 * check of names.
 */
#include "Bande.h"

#include "QuickRep.h"

#include <algorithm>

TQRBand::TQRBand(TQuickRep& Rapport, const QString& Nom, TQRBandType Type, TQRBand* Parent)
    : rapport_(Rapport)
    , nom_(Nom)
    , type_(Type)
    , parent_(Parent)
{
}

TQRBand::~TQRBand() = default;

double TQRBand::Width() const
{
    return rapport_.LargeurBandes();
}

void TQRBand::VerifierNomLibre(const QString& Nom) const
{
    rapport_.VerifierNomLibre(Nom);
}

bool TQRBand::Retirer(const QString& Nom)
{
    const auto trouve = std::find_if(composants_.begin(), composants_.end(), [&](const auto& c) { return c->Name() == Nom; });
    if (trouve == composants_.end())
        return false;
    // Erasing the owning pointer destroys the component, so references to it that Ajouter returned
    // dangle from here.
    composants_.erase(trouve);
    return true;
}
