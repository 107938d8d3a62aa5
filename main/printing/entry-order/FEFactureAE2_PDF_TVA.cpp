/*
 * Builds TEditionVente directly as variant vPdfTVA; the recap height is 92.87, against 81.49 for
 * the layout without VAT.
 */
#include "FEFactureAE2_PDF_TVA.h"

namespace {

const TMembreEdition membre{.Variante = vPdfTVA, .HauteurDetail = 5.82, .HauteurRecap = 92.87, .HauteurPied = 35.45};

} // namespace

TFrmEFactureAE2_PDF_TVA::TFrmEFactureAE2_PDF_TVA(
    TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionVente(membre, TblFactures, &TblFactOpt, &QrClient, NoirEtBlanc, Choix)
{
}
