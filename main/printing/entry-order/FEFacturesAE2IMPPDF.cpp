/*
 * Reuses TFrmEFactureAE2 through its protected constructor as variant vImpPdf, with a recap height
 * of 91.55 instead of 80.43.
 */
#include "FEFacturesAE2IMPPDF.h"

namespace {

const TMembreEdition membre{.Variante = vImpPdf, .HauteurDetail = 6.09, .HauteurRecap = 91.55, .HauteurPied = 35.98};

} // namespace

TFrmEFactureAE2_IMPPDF::TFrmEFactureAE2_IMPPDF(
    TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TFrmEFactureAE2(membre, TblFactures, TblFactOpt, QrClient, NoirEtBlanc, Choix)
{
}
