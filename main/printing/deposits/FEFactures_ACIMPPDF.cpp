/*
 * Reuses the print layout without VAT through its protected constructor, changing the variant to
 * vImpPdf and keeping the same band heights.
 */
#include "FEFactures_ACIMPPDF.h"

namespace {

const TMembreEdition membre{
    .Variante = vImpPdf, .HauteurColonnes = Unites(31), .HauteurDetail = Unites(94), .HauteurRecap = Unites(282), .HauteurPied = Unites(122)};

} // namespace

TFrmEFactures_ACIMPPDF::TFrmEFactures_ACIMPPDF(TDataSet& Entete, TDataSet& Acompte, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TFrmEFactures_AC(membre, Entete, Acompte, NoirEtBlanc, Choix)
{
}
