/*
 * Gives the shared statistics layout what is particular to purchases: the columns, the captions
 * and field names, and the rows of the statistics data module. The two constructors differ only in
 * the flag for the fiscal-year sections, the tagged one being meant for derived layouts. The rows
 * come from the module's CdsStat, so the statement has to be computed before a layout is built.
 */
#include "FEStatAchat.h"

#include "MStatAchat.h"

#include <stdexcept>

namespace {

TDataSet& Stat()
{
    // Raised while the base class arguments are evaluated, so no layout exists yet when the module
    // is missing.
    if (MdStatAchat == nullptr)
        throw std::logic_error("Le module des statistiques d'achats n'est pas ouvert");
    return MdStatAchat->CdsStat;
}

// Shared by the amount column and the model below, so both move together.
constexpr int GaucheMontant = 400;
const TColonne colonnes[] = {{"Date règl.", "AC_DATE", 0, 70, taLeftJustify, TGenreColonne::Date}, {"Nature", "NATURE", 75, 320},
    {"Montant (€)", "MONTANT", GaucheMontant, 120, taRightJustify, TGenreColonne::Montant}, {"Fournisseur", "FOU_RAISOC", 530, 188}};

const TModeleStatistiques modele
    = {"Statistiques achats", QPageLayout::Portrait, "Dépenses", "Dépenses", "Poste de dépenses", "LblPosteDepense", "LblPosteDepense",
        "Fournisseurs", "LblFournisseur", "LblFournisseur", "CODE_TYPE_DEP", "LIB_TYPE_DEP", colonnes, GaucheMontant, "TOTAL DEPENSES", false, true};

} // namespace

TFrmEStatAchat::TFrmEStatAchat(TFrmStatAchat*, const QString& LibellePoste, const QString& LibelleFournisseur, double Total, double MontantInit)
    : TEditionStatistiques(modele, Stat(), true, LibellePoste, LibelleFournisseur, Total, MontantInit)
    , QrEStatAchat(Rapport)
{
}

TFrmEStatAchat::TFrmEStatAchat(TSansExercice, const QString& LibellePoste, const QString& LibelleFournisseur, double Total, double MontantInit)
    : TEditionStatistiques(modele, Stat(), false, LibellePoste, LibelleFournisseur, Total, MontantInit)
    , QrEStatAchat(Rapport)
{
}

TFrmEStatAchat::~TFrmEStatAchat() = default;
