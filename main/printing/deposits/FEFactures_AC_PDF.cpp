/*
 * Builds straight on the deposit family with the vPdf traits and a null customer query, as this
 * layout carries no VAT.
 */
#include "FEFactures_AC_PDF.h"

namespace {

const TMembreEdition membre{
    .Variante = vPdf, .HauteurColonnes = Unites(31), .HauteurDetail = Unites(94), .HauteurRecap = Unites(282), .HauteurPied = Unites(122)};

} // namespace

TFrmEFactures_AC_PDF::TFrmEFactures_AC_PDF(TDataSet& Entete, TDataSet& Acompte, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionFactureAcompte(membre, Entete, Acompte, nullptr, NoirEtBlanc, Choix)
{
}
