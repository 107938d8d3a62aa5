/*
 * Passes its own traits to the protected constructor of the print layout, which does the rest.
 */
#include "FEFactureAA_IMPPDF.h"

namespace {

// The band heights equal those of the print member; only Variante differs.
const TMembreEdition membre{.Variante = vImpPdf,
    .Genre = TGenreEdition::AvoirAcompte,
    .HauteurColonnes = Unites(37),
    .HauteurDetail = Unites(100),
    .HauteurRecap = Unites(192),
    .HauteurPied = Unites(88)};

} // namespace

TFrmEFactureAAIMPPDF::TFrmEFactureAAIMPPDF(TDataSet& Document, TQuery& Remboursements, bool NoirEtBlanc, const TChoixEdition& Choix)
    : TFrmEFactureAA(membre, Document, Remboursements, NoirEtBlanc, Choix)
{
}
