/*
 * Gives the credit note its print traits and the customer query for VAT; a second constructor lets
 * a derived variant bring its own traits.
 */
#include "FEFacturesAV_TVA.h"

namespace {

// The recap starts 37 higher than without VAT (296 against 259), until PreparerRecapTVA sets its
// height from what is printed.
const TMembreEdition membre{.Variante = vImpressionTVA,
    .Genre = TGenreEdition::Avoir,
    .HauteurColonnes = Unites(28),
    .HauteurDetail = Unites(26),
    .HauteurRecap = Unites(296),
    .HauteurPied = Unites(84)};

} // namespace

TFrmEFactureAV_TVA::TFrmEFactureAV_TVA(
    TDataSet& Document, TDataSet& Options, TQuery& Remboursements, TQuery& Client, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionAvoir(membre, Document, Options, Remboursements, &Client, NoirEtBlanc, Choix)
{
}

TFrmEFactureAV_TVA::TFrmEFactureAV_TVA(const TMembreEdition& Membre, TDataSet& Document, TDataSet& Options, TQuery& Remboursements, TQuery& Client,
    bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionAvoir(Membre, Document, Options, Remboursements, &Client, NoirEtBlanc, Choix)
{
}
