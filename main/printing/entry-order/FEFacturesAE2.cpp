/*
 * Gives TEditionVente the vImpression traits, or those of a derived class through the second
 * constructor.
 */
#include "FEFacturesAE2.h"

namespace {

const TMembreEdition membre{.Variante = vImpression, .HauteurDetail = 5.82, .HauteurRecap = 80.43, .HauteurPied = 35.98};

} // namespace

TFrmEFactureAE2::TFrmEFactureAE2(TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionVente(membre, TblFactures, &TblFactOpt, &QrClient, NoirEtBlanc, Choix)
{
}

// Membre, the caller's traits, replaces the local membre here; only the capital letter tells them
// apart.
TFrmEFactureAE2::TFrmEFactureAE2(
    const TMembreEdition& Membre, TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionVente(Membre, TblFactures, &TblFactOpt, &QrClient, NoirEtBlanc, Choix)
{
}
