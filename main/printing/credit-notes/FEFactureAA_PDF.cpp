/*
 * Gives the deposit credit note its PDF traits and a null customer query, as it has no VAT.
 */
#include "FEFactureAA_PDF.h"

namespace {

// The heights match the print member without VAT.
const TMembreEdition membre{.Variante = vPdf,
    .Genre = TGenreEdition::AvoirAcompte,
    .HauteurColonnes = Unites(37),
    .HauteurDetail = Unites(100),
    .HauteurRecap = Unites(192),
    .HauteurPied = Unites(88)};

} // namespace

TFrmEFactureAA_PDF::TFrmEFactureAA_PDF(TDataSet& Document, TQuery& Remboursements, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionAvoirAcompte(membre, Document, Remboursements, nullptr, NoirEtBlanc, Choix)
{
}
