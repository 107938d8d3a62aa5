/*
 * Passes its own traits and the customer query to the protected constructor of the print layout
 * with VAT.
 */
#include "FEFactures_AAIMPPDF_TVA.h"

namespace {

// The heights repeat those of the print member with VAT; only Variante differs.
const TMembreEdition membre{.Variante = vImpPdfTVA,
    .Genre = TGenreEdition::AvoirAcompte,
    .HauteurColonnes = Unites(37),
    .HauteurDetail = Unites(100),
    .HauteurRecap = Unites(215),
    .HauteurPied = Unites(92)};

} // namespace

TFrmEFactureAAIMPPDF_TVA::TFrmEFactureAAIMPPDF_TVA(
    TDataSet& Document, TQuery& Remboursements, TQuery& Client, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TFrmEFactureAA_TVA(membre, Document, Remboursements, Client, NoirEtBlanc, Choix)
{
}
