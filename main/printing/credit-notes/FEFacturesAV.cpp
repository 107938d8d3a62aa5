/*
 * Gives the credit note its print traits and a null customer query; a second constructor lets a
 * derived variant bring its own traits.
 */
#include "FEFacturesAV.h"

namespace {

// HauteurRecap is only a starting height: PreparerRecap sets the band's height again before
// printing.
const TMembreEdition membre{.Variante = vImpression,
    .Genre = TGenreEdition::Avoir,
    .HauteurColonnes = Unites(28),
    .HauteurDetail = Unites(26),
    .HauteurRecap = Unites(259),
    .HauteurPied = Unites(87)};

} // namespace

TFrmEFactureAV::TFrmEFactureAV(TDataSet& Document, TDataSet& Options, TQuery& Remboursements, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionAvoir(membre, Document, Options, Remboursements, nullptr, NoirEtBlanc, Choix)
{
}

TFrmEFactureAV::TFrmEFactureAV(
    const TMembreEdition& Membre, TDataSet& Document, TDataSet& Options, TQuery& Remboursements, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionAvoir(Membre, Document, Options, Remboursements, nullptr, NoirEtBlanc, Choix)
{
}
