/*
 * Builds TEditionRegroupee directly as variant vPdfTVA, which also gets the group heading in 10
 * points; its footer is Unites(137), against Unites(130) without VAT.
 */
#include "FEFacturesAE3_PDF_TVA.h"

namespace {

const TMembreEdition membre{.Variante = vPdfTVA,
    .Genre = TGenreEdition::Regroupe,
    .HauteurColonnes = Unites(35),
    .HauteurDetail = Unites(23),
    .HauteurRecap = Unites(349),
    .HauteurPied = Unites(137),
    .HauteurPiedGroupe = Unites(25)};

} // namespace

TFrmFacturesAE3_PDF_TVA::TFrmFacturesAE3_PDF_TVA(
    TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionRegroupee(membre, TblFactures, TblFactOpt, QrClient, NoirEtBlanc, Choix)
{
}
