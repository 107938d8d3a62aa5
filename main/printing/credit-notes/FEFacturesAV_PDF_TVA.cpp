/*
 * Gives the credit note its PDF traits and the customer query that a member with VAT needs.
 */
#include "FEFacturesAV_PDF_TVA.h"

namespace {

// The footer is 10 higher than in the PDF without VAT: 98 against 88.
const TMembreEdition membre{.Variante = vPdfTVA,
    .Genre = TGenreEdition::Avoir,
    .HauteurColonnes = Unites(28),
    .HauteurDetail = Unites(26),
    .HauteurRecap = Unites(273),
    .HauteurPied = Unites(98)};

} // namespace

TFrmEFacturesAV_PDF_TVA::TFrmEFacturesAV_PDF_TVA(
    TDataSet& Document, TDataSet& Options, TQuery& Remboursements, TQuery& Client, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionAvoir(membre, Document, Options, Remboursements, &Client, NoirEtBlanc, Choix)
{
}
