/*
 * Gives TEditionVente the vImpressionTVA traits, or those of a derived class through the second
 * constructor.
 */
#include "FEFacturesAE2_TVA.h"

namespace {

const TMembreEdition membre{.Variante = vImpressionTVA, .HauteurDetail = 5.82, .HauteurRecap = 91.55, .HauteurPied = 35.98};

} // namespace

TFrmEFactureAE2_TVA::TFrmEFactureAE2_TVA(TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionVente(membre, TblFactures, &TblFactOpt, &QrClient, NoirEtBlanc, Choix)
{
}

// The heights declared above do not apply on this path: the derived class has to supply a complete
// Membre of its own.
TFrmEFactureAE2_TVA::TFrmEFactureAE2_TVA(
    const TMembreEdition& Membre, TDataSet& TblFactures, TDataSet& TblFactOpt, TQuery& QrClient, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionVente(Membre, TblFactures, &TblFactOpt, &QrClient, NoirEtBlanc, Choix)
{
}
