/*
 * Builds TEditionVente directly as variant vPdf, with its own detail, recap and footer heights and
 * no further code.
 */
#include "FEFactureAE2_PDF.h"

namespace {

const TMembreEdition membre{.Variante = vPdf, .HauteurDetail = 5.82, .HauteurRecap = 81.49, .HauteurPied = 34.40};

} // namespace

TFrmEFactureAE2_PDF::TFrmEFactureAE2_PDF(TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionVente(membre, TblFactures, &TblFactOpt, &QrClient, NoirEtBlanc, Choix)
{
}
