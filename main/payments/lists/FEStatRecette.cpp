/*
 * Describes the receipts statistics report as data, a column table and a model, and leaves the
 * layout to TEditionStatistiques. Both constructors pass the same model and dataset and differ
 * only in the flag that asks for fiscal-year sections.
 */
#include "FEStatRecette.h"

#include "MStatRecette.h"

#include <stdexcept>

namespace {

// Called while the base class arguments are evaluated, so without an open module the exception
// leaves before any part of the report is built.
TDataSet& Stat()
{
    if (MdStatRecette == nullptr)
        throw std::logic_error("Le module des statistiques de recettes n'est pas ouvert");
    return MdStatRecette->CdsStat;
}

const TColonne colonnes[] = {{"Date", "RC_DATE", 0, 80, taLeftJustify, TGenreColonne::Date}, {"Nature", "NATURE", 90, 540},
    {"Montant (€)", "MONTANT", 640, 120, taRightJustify, TGenreColonne::Montant}, {"Client", "CLI_RAISOC", 780, 260}};

const TModeleStatistiques modele = {"Statistiques recette", QPageLayout::Landscape, "Recette", "Recettes", "Poste de recette", "LblPosterecette",
    "LblPosteDepense", "Clients", "Lblclient", "LblFournisseur", "CODE_TYPE_REC", "LIB_TYPE_REC", colonnes, 640, "TOTAL RECETTES", true, false};

} // namespace

TFrmEStatRecette::TFrmEStatRecette(TFrmStatRecette*, const QString& LibellePoste, const QString& LibelleClient, double Total, double MontantInit)
    : TEditionStatistiques(modele, Stat(), true, LibellePoste, LibelleClient, Total, MontantInit)
    , QrEStatRecette(Rapport)
{
}

// The empty tag type selects this overload, which passes false where the public constructor passes
// true.
TFrmEStatRecette::TFrmEStatRecette(TSansExercice, const QString& LibellePoste, const QString& LibelleClient, double Total, double MontantInit)
    : TEditionStatistiques(modele, Stat(), false, LibellePoste, LibelleClient, Total, MontantInit)
    , QrEStatRecette(Rapport)
{
}

TFrmEStatRecette::~TFrmEStatRecette() = default;
