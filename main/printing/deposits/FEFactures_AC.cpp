/*
 * Gives the deposit layout without VAT its print traits and a null customer query; the second
 * constructor takes the traits of a derived variant and leaves the rest the same.
 */
#include "FEFactures_AC.h"

namespace {

const TMembreEdition membre{
    .Variante = vImpression, .HauteurColonnes = Unites(31), .HauteurDetail = Unites(94), .HauteurRecap = Unites(282), .HauteurPied = Unites(122)};

} // namespace

TFrmEFactures_AC::TFrmEFactures_AC(TDataSet& Entete, TDataSet& Acompte, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionFactureAcompte(membre, Entete, Acompte, nullptr, NoirEtBlanc, Choix)
{
}

TFrmEFactures_AC::TFrmEFactures_AC(const TMembreEdition& Membre, TDataSet& Entete, TDataSet& Acompte, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TEditionFactureAcompte(Membre, Entete, Acompte, nullptr, NoirEtBlanc, Choix)
{
}
