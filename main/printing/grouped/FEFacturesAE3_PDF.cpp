/*
 * Builds TEditionRegroupee directly as variant vPdf, with the heights of the print layout; this
 * variant makes the base write the group heading in 10 points instead of 9.
 */
#include "FEFacturesAE3_PDF.h"

namespace {

const TMembreEdition membre{.Variante = vPdf,
    .Genre = TGenreEdition::Regroupe,
    .HauteurColonnes = Unites(35),
    .HauteurDetail = Unites(23),
    .HauteurRecap = Unites(349),
    .HauteurPied = Unites(130),
    .HauteurPiedGroupe = Unites(25)};

} // namespace

TFrmFacturesAE3_PDF::TFrmFacturesAE3_PDF(TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionRegroupee(membre, TblFactures, TblFactOpt, QrClient, NoirEtBlanc, Choix)
{
}
