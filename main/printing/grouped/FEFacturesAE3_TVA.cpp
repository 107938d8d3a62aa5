/*
 * Gives TEditionRegroupee the vImpressionTVA traits, or those a derived class passes to the second
 * constructor.
 */
#include "FEFacturesAE3_TVA.h"

namespace {

// Compared with the layout without VAT, the footer goes from 130 to 132 units and the group footer
// from 25 to 26.
const TMembreEdition membre{.Variante = vImpressionTVA,
    .Genre = TGenreEdition::Regroupe,
    .HauteurColonnes = Unites(35),
    .HauteurDetail = Unites(23),
    .HauteurRecap = Unites(349),
    .HauteurPied = Unites(132),
    .HauteurPiedGroupe = Unites(26)};

} // namespace

TFrmEFactureAE3_TVA::TFrmEFactureAE3_TVA(TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionRegroupee(membre, TblFactures, TblFactOpt, QrClient, NoirEtBlanc, Choix)
{
}

TFrmEFactureAE3_TVA::TFrmEFactureAE3_TVA(
    const TMembreEdition& Membre, TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionRegroupee(Membre, TblFactures, TblFactOpt, QrClient, NoirEtBlanc, Choix)
{
}
