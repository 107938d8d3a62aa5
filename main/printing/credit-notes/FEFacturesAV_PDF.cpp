/*
 * Gives the credit note its PDF traits and a null customer query, as it has no VAT.
 */
#include "FEFacturesAV_PDF.h"

namespace {

// PreparerRecap replaces the recap height of 273 before printing.
const TMembreEdition membre{.Variante = vPdf,
    .Genre = TGenreEdition::Avoir,
    .HauteurColonnes = Unites(28),
    .HauteurDetail = Unites(26),
    .HauteurRecap = Unites(273),
    .HauteurPied = Unites(88)};

} // namespace

TFrmEFacturesAV_PDF::TFrmEFacturesAV_PDF(TDataSet& Document, TDataSet& Options, TQuery& Remboursements, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionAvoir(membre, Document, Options, Remboursements, nullptr, NoirEtBlanc, Choix)
{
}
