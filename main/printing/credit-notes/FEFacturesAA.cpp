/*
 * Gives the deposit credit note its print traits and a null customer query; a second constructor
 * lets a derived variant bring its own traits.
 */
#include "FEFacturesAA.h"

namespace {

const TMembreEdition membre{.Variante = vImpression,
    .Genre = TGenreEdition::AvoirAcompte,
    .HauteurColonnes = Unites(37),
    .HauteurDetail = Unites(100),
    .HauteurRecap = Unites(192),
    .HauteurPied = Unites(88)};

} // namespace

TFrmEFactureAA::TFrmEFactureAA(TDataSet& Document, TQuery& Remboursements, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionAvoirAcompte(membre, Document, Remboursements, nullptr, NoirEtBlanc, Choix)
{
}

// Membre here is the derived variant's, not the constant above, so its Variante reaches the base
// class.
TFrmEFactureAA::TFrmEFactureAA(const TMembreEdition& Membre, TDataSet& Document, TQuery& Remboursements, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionAvoirAcompte(Membre, Document, Remboursements, nullptr, NoirEtBlanc, Choix)
{
}
