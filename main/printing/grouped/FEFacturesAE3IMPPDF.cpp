/*
 * Reuses TFrmEFactureAE3 through its protected constructor as variant vImpPdf.
 */
#include "FEFacturesAE3IMPPDF.h"

namespace {

// The heights equal those of the print layout but are a separate copy: a change there does not
// reach this one.
const TMembreEdition membre{.Variante = vImpPdf,
    .Genre = TGenreEdition::Regroupe,
    .HauteurColonnes = Unites(35),
    .HauteurDetail = Unites(23),
    .HauteurRecap = Unites(349),
    .HauteurPied = Unites(130),
    .HauteurPiedGroupe = Unites(25)};

} // namespace

TFrmEFactureAE3IMPPDF::TFrmEFactureAE3IMPPDF(
    TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TFrmEFactureAE3(membre, TblFactures, TblFactOpt, QrClient, NoirEtBlanc, Choix)
{
}
