/*
 * Builds straight on the deposit family with the vPdfTVA traits, handing over the customer query
 * that a layout with VAT requires.
 */
#include "FEFactures_AC_PDF_TVA.h"

namespace {

const TMembreEdition membre{
    .Variante = vPdfTVA, .HauteurColonnes = Unites(31), .HauteurDetail = Unites(94), .HauteurRecap = Unites(282), .HauteurPied = Unites(122)};

} // namespace

TFrmEFactures_AC_PDF_TVA::TFrmEFactures_AC_PDF_TVA(TDataSet& Entete, TDataSet& Acompte, TQuery& Client, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionFactureAcompte(membre, Entete, Acompte, &Client, NoirEtBlanc, Choix)
{
}
