/*
 * Reuses the print layout with VAT through its protected constructor, changing the variant to
 * vImpPdfTVA; the customer query is passed on by reference.
 */
#include "FEFactures_ACIMPPDF_TVA.h"

namespace {

const TMembreEdition membre{
    .Variante = vImpPdfTVA, .HauteurColonnes = Unites(31), .HauteurDetail = Unites(94), .HauteurRecap = Unites(282), .HauteurPied = Unites(122)};

} // namespace

TFrmEFactures_ACIMPPDF_TVA::TFrmEFactures_ACIMPPDF_TVA(
    TDataSet& Entete, TDataSet& Acompte, TQuery& Client, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TFrmEFactures_AC_TVA(membre, Entete, Acompte, Client, NoirEtBlanc, Choix)
{
}
