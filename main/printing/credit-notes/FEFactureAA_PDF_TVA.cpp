/*
 * Gives the deposit credit note its PDF traits and the customer query that a member with VAT
 * needs.
 */
#include "FEFactureAA_PDF_TVA.h"

namespace {

// The recap takes 224 here, against 192 without VAT.
const TMembreEdition membre{.Variante = vPdfTVA,
    .Genre = TGenreEdition::AvoirAcompte,
    .HauteurColonnes = Unites(37),
    .HauteurDetail = Unites(100),
    .HauteurRecap = Unites(224),
    .HauteurPied = Unites(88)};

} // namespace

TFrmEFactureAA_PDF_TVA::TFrmEFactureAA_PDF_TVA(
    TDataSet& Document, TQuery& Remboursements, TQuery& Client, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionAvoirAcompte(membre, Document, Remboursements, &Client, NoirEtBlanc, Choix)
{
}
