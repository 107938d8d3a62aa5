/*
 * Fills the two choice boxes of the statistics screen from the receipts module, computes the
 * figures for the choice made and hands them to one of two statements. Rassembler keeps the result
 * in resultat_, which Imprimable and Editer then read, so it has to run before them. The entity is
 * fixed when the screen is built and restricts the figures, not the choices offered.
 */
#include "FStatRecette.h"

#include "FEStatRecette.h"
#include "FEStatRecette_2.h"
#include "Globales.h"
#include "Messages.h"

#include <memory>

namespace {

const TFrmSelectionStatistiques::TLibelles libelles
    = {"FrmStatRecette", "Positionner les postes à visualiser", "Sélection des données <B>du livre des recettes à visualiser</B>", "Poste de recette",
        "CbPosteRecette", "Sélectionner le poste de recette", "Client", "CbClient", "Imprimer ou prévisualiser le livre des recettes"};

} // namespace

TFrmStatRecette::TFrmStatRecette(const QString& Entite, QWidget* parent)
    : TFrmSelectionStatistiques(libelles, parent)
    , CbPosteRecette(CbPoste)
    , CbClient(CbTiers)
    , entite_(Entite)
    , md_(std::make_unique<TMdStatRecette>())
{
    FrmStatRecette = this;
    RemplirPostes(md_->QrTypeRecette, QStringLiteral("CODE_TYP_REC"));
    RemplirTiers(md_->QrClient, QStringLiteral("CLIENT"), QStringLiteral("CLI_CODE"));
}

TFrmStatRecette::~TFrmStatRecette()
{
    if (FrmStatRecette == this)
        FrmStatRecette = nullptr;
}

void TFrmStatRecette::Rassembler()
{
    // The bounds of the current year serve only the initial amount; they do not limit which
    // receipts are read.
    resultat_ = md_->Calculer(PosteChoisi(), TiersChoisi(), entite_, DebutExerciceCourant, FinExerciceCourant);
}

bool TFrmStatRecette::Imprimable()
{
    // Trouve decides, not the total: receipts fully offset by credit notes still give a statement.
    if (!resultat_.Trouve)
        MessageDlgInfo(QStringLiteral("Aucun résultat pour votre sélection"));
    return resultat_.Trouve;
}

void TFrmStatRecette::Editer(bool ParExercice)
{
    ImprimerStatistiques(QStringLiteral("SR1"), [&]() -> std::unique_ptr<TEditionStatistiques> {
        if (ParExercice)
            return std::make_unique<TFrmEStatRecette>(this, LibellePoste(), LibelleTiers(), resultat_.Total, resultat_.MontantInitial);
        return std::make_unique<TFrmEStatRecette_2>(this, LibellePoste(), LibelleTiers(), resultat_.Total, resultat_.MontantInitial);
    });
}

void AfficherStatistiquesRecettes(const QString& Entite)
{
    AfficherSelectionStatistiques<TFrmStatRecette>(Entite);
}
