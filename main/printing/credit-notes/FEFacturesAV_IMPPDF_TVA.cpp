/*
 * Passes its own traits and the customer query to the protected constructor of the print layout
 * with VAT.
 */
#include "FEFacturesAV_IMPPDF_TVA.h"

namespace {

// The heights repeat those of the print member with VAT; only Variante differs.
const TMembreEdition membre{.Variante = vImpPdfTVA,
    .Genre = TGenreEdition::Avoir,
    .HauteurColonnes = Unites(28),
    .HauteurDetail = Unites(26),
    .HauteurRecap = Unites(296),
    .HauteurPied = Unites(84)};

} // namespace

TFrmEFacturesAV_IMPPDF_TVA::TFrmEFacturesAV_IMPPDF_TVA(
    TDataSet& Document, TDataSet& Options, TQuery& Remboursements, TQuery& Client, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TFrmEFactureAV_TVA(membre, Document, Options, Remboursements, Client, NoirEtBlanc, Choix)
{
}
