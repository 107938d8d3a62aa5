/*
 * Gives the deposit layout with VAT its print traits and passes the address of the customer query,
 * which must outlive the constructor call; the second constructor takes a derived variant's traits
 * instead.
 */
#include "FEFactures_AC_TVA.h"

namespace {

const TMembreEdition membre{
    .Variante = vImpressionTVA, .HauteurColonnes = Unites(31), .HauteurDetail = Unites(94), .HauteurRecap = Unites(282), .HauteurPied = Unites(122)};

} // namespace

TFrmEFactures_AC_TVA::TFrmEFactures_AC_TVA(TDataSet& Entete, TDataSet& Acompte, TQuery& Client, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionFactureAcompte(membre, Entete, Acompte, &Client, NoirEtBlanc, Choix)
{
}

TFrmEFactures_AC_TVA::TFrmEFactures_AC_TVA(
    const TMembreEdition& Membre, TDataSet& Entete, TDataSet& Acompte, TQuery& Client, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionFactureAcompte(Membre, Entete, Acompte, &Client, NoirEtBlanc, Choix)
{
}
