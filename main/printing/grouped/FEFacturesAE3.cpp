/*
 * Gives TEditionRegroupee the vImpression traits, or those a derived class passes to the second
 * constructor.
 */
#include "FEFacturesAE3.h"

namespace {

// These initialisers must stay in the order in which TMembreEdition declares its members, or the
// code does not compile.
const TMembreEdition membre{.Variante = vImpression,
    .Genre = TGenreEdition::Regroupe,
    .HauteurColonnes = Unites(35),
    .HauteurDetail = Unites(23),
    .HauteurRecap = Unites(349),
    .HauteurPied = Unites(130),
    .HauteurPiedGroupe = Unites(25)};

} // namespace

TFrmEFactureAE3::TFrmEFactureAE3(TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionRegroupee(membre, TblFactures, TblFactOpt, QrClient, NoirEtBlanc, Choix)
{
}

// Takes the traits from the derived class and leaves the local membre unused.
TFrmEFactureAE3::TFrmEFactureAE3(
    const TMembreEdition& Membre, TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionRegroupee(Membre, TblFactures, TblFactOpt, QrClient, NoirEtBlanc, Choix)
{
}
