/*
 * Gives the deposit credit note its print traits and the customer query for VAT; a second
 * constructor lets a derived variant bring its own traits.
 */
#include "FEFacturesAA_TVA.h"

namespace {

// The recap is 23 higher than without VAT (215 against 192) and the footer 4 higher (92 against
// 88).
const TMembreEdition membre{.Variante = vImpressionTVA,
    .Genre = TGenreEdition::AvoirAcompte,
    .HauteurColonnes = Unites(37),
    .HauteurDetail = Unites(100),
    .HauteurRecap = Unites(215),
    .HauteurPied = Unites(92)};

} // namespace

TFrmEFactureAA_TVA::TFrmEFactureAA_TVA(TDataSet& Document, TQuery& Remboursements, TQuery& Client, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionAvoirAcompte(membre, Document, Remboursements, &Client, NoirEtBlanc, Choix)
{
}

TFrmEFactureAA_TVA::TFrmEFactureAA_TVA(
    const TMembreEdition& Membre, TDataSet& Document, TQuery& Remboursements, TQuery& Client, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionAvoirAcompte(Membre, Document, Remboursements, &Client, NoirEtBlanc, Choix)
{
}
