/*
 * Lets the user choose an expense type and a supplier, computes the statement through a data
 * module of its own and prints it in one of two layouts. Editer prints the totals that Rassembler
 * left in resultat_, and the layouts read the rows from that same module, so the gathering has to
 * come first.
 */
#include "FStatAchat.h"

#include "FEStatAchat.h"
#include "FEStatAchat_2.h"
#include "Globales.h"

#include <memory>

namespace {

const TFrmSelectionStatistiques::TLibelles libelles = {"FrmStatAchat", "Sélectionner les postes à visualiser",
    "Sélection des données <B>du livre des achats à visualiser</B><P align=\"center\"></P>", "Poste de dépense", "CbPosteDepense",
    "Sélectionner le poste de dépense", "Fournisseur", "CbFournisseur", "Imprimer ou prévisualiser le livre des achats"};

} // namespace

TFrmStatAchat::TFrmStatAchat(const QString& Entite, QWidget* parent)
    : TFrmSelectionStatistiques(libelles, parent)
    , CbPosteDepense(CbPoste)
    , CbFournisseur(CbTiers)
    , entite_(Entite)
    , md_(std::make_unique<TMdStatAchat>())
{
    FrmStatAchat = this;
    RemplirPostes(md_->QrTypeDepense, QStringLiteral("CODE_TYP_DEP"));
    RemplirTiers(md_->QrFournisseur, QStringLiteral("FOUR"), QStringLiteral("FOU_CODE"));
}

TFrmStatAchat::~TFrmStatAchat()
{
    // Cleared only if it still points here, so a later screen keeps its own pointer.
    if (FrmStatAchat == this)
        FrmStatAchat = nullptr;
}

void TFrmStatAchat::Rassembler()
{
    // The two dates bound only the opening expenses; the rows cover every fiscal year.
    resultat_ = md_->Calculer(PosteChoisi(), TiersChoisi(), entite_, DebutExerciceCourant, FinExerciceCourant);
}

void TFrmStatAchat::Editer(bool ParExercice)
{
    // The layout is built inside the callback, from the result already gathered.
    ImprimerStatistiques(QStringLiteral("SA1"), [&]() -> std::unique_ptr<TEditionStatistiques> {
        if (ParExercice)
            return std::make_unique<TFrmEStatAchat>(this, LibellePoste(), LibelleTiers(), resultat_.Total, resultat_.MontantInitial);
        return std::make_unique<TFrmEStatAchat_2>(this, LibellePoste(), LibelleTiers(), resultat_.Total, resultat_.MontantInitial);
    });
}

void AfficherStatistiquesAchats(const QString& Entite)
{
    AfficherSelectionStatistiques<TFrmStatAchat>(Entite);
}
