/*
 * Runs TFrmEFactureAE2_TVA as variant vImpPdfTVA, with a recap height of 92.87 instead of 91.55
 * and a slightly lower footer.
 */
#include "FEFactureAE2_IMPPDF_TVA.h"

namespace {

const TMembreEdition membre{.Variante = vImpPdfTVA, .HauteurDetail = 5.82, .HauteurRecap = 92.87, .HauteurPied = 35.45};

} // namespace

TFrmEFactureAE2_IMPPDF_TVA::TFrmEFactureAE2_IMPPDF_TVA(
    TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TFrmEFactureAE2_TVA(membre, TblFactures, TblFactOpt, QrClient, NoirEtBlanc, Choix)
{
}
