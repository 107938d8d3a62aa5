/*
 * Passes its own traits to the protected constructor of the print layout without VAT.
 */
#include "FEFacturesAV_IMPPDF.h"

namespace {

// The heights repeat those of the print member, so a change there belongs here too.
const TMembreEdition membre{.Variante = vImpPdf,
    .Genre = TGenreEdition::Avoir,
    .HauteurColonnes = Unites(28),
    .HauteurDetail = Unites(26),
    .HauteurRecap = Unites(259),
    .HauteurPied = Unites(87)};

} // namespace

TFrmEFacturesAV_IMPPDF::TFrmEFacturesAV_IMPPDF(
    TDataSet& Document, TDataSet& Options, TQuery& Remboursements, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TFrmEFactureAV(membre, Document, Options, Remboursements, NoirEtBlanc, Choix)
{
}
