/*
 * Reuses TFrmEFactureAE3_TVA through its protected constructor as variant vImpPdfTVA.
 */
#include "FEFacturesAE3_IMPPDF_TVA.h"

namespace {

// A separate copy of the print layout's heights, footer 132 and group footer 26 included; a change
// there does not reach this one.
const TMembreEdition membre{.Variante = vImpPdfTVA,
    .Genre = TGenreEdition::Regroupe,
    .HauteurColonnes = Unites(35),
    .HauteurDetail = Unites(23),
    .HauteurRecap = Unites(349),
    .HauteurPied = Unites(132),
    .HauteurPiedGroupe = Unites(26)};

} // namespace

TFrmEFactureAE3IMPPDF_TVA::TFrmEFactureAE3IMPPDF_TVA(
    TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TFrmEFactureAE3_TVA(membre, TblFactures, TblFactOpt, QrClient, NoirEtBlanc, Choix)
{
}
