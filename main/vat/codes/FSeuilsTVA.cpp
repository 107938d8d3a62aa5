/*
 * List window of the yearly VAT thresholds. It is built with the columns of goods and services,
 * then showEvent replaces them by those that suit the company's activity. Entry is left to
 * TFrmAjoutModSeuilsTVABS and deletion to the module MdSeuilsTVA, which the constructor creates.
 */
#include "FSeuilsTVA.h"

#include "DataSetModel.h"
#include "FAjoutModSeuilsTVABS.h"
#include "Grille.h"
#include "MSeuilsTVA.h"
#include "MTaux.h"
#include "RafraichissementPrincipal.h"
#include "TailleEcran.h"
#include "UClassesParam.h"

namespace {

using TColonnes = std::vector<std::pair<QString, QString>>;

const TColonnes ColonnesBiensServices{{QStringLiteral("ANNEE"), QStringLiteral("Année")},
    {QStringLiteral("SEUILS_TVA_BIENS"), QStringLiteral("Seuil TVA (Biens)")},
    {QStringLiteral("SEUILS_TVA_TOLERANCE_BIENS"), QStringLiteral("Seuil de tolérance TVA (Biens)")},
    {QStringLiteral("SEUILS_TVA_SERVICES"), QStringLiteral("Seuil TVA (Services)")},
    {QStringLiteral("SEUILS_TVA_TOLERANCE_SERVICES"), QStringLiteral("Seuil de tolérance TVA (Services)")}};

// The columns of what the activity sells; an unknown activity sees both.
TColonnes ColonnesActivite(int Activite)
{
    switch (ContenuActivite(Activite)) {
    case TContenuActivite::Biens:
        return {{QStringLiteral("ANNEE"), QStringLiteral("Année")}, {QStringLiteral("SEUILS_TVA_BIENS"), QStringLiteral("Seuil de TVA (Biens)")},
            {QStringLiteral("SEUILS_TVA_TOLERANCE_BIENS"), QStringLiteral("Seuils de tolérance TVA (Biens)")}};
    case TContenuActivite::Services:
        return {{QStringLiteral("ANNEE"), QStringLiteral("Année")},
            {QStringLiteral("SEUILS_TVA_SERVICES"), QStringLiteral("Seuil de TVA (Services)")},
            {QStringLiteral("SEUILS_TVA_TOLERANCE_SERVICES"), QStringLiteral("Seuils de tolérance (Services)")}};
    // There is no default label, so a compiler can report an enumerator added later; these cases
    // leave the switch and get the full set.
    case TContenuActivite::BiensServices:
    case TContenuActivite::Aucun:
        break;
    }
    return ColonnesBiensServices;
}

} // namespace

// The module is created among the base class's arguments because the base is built before this
// constructor's body runs and needs the module by then.
TFrmSeuilsTVA::TFrmSeuilsTVA(QWidget* parent)
    : TFrmListeAnnuelle(QStringLiteral("FrmSeuilsTVA"), QStringLiteral("Seuils de la franchise en base de TVA"), QStringLiteral("DbgSeuilsTVA"),
        MdSeuilsTVA = new TMdSeuilsTVA, ColonnesBiensServices, parent)
{
    TaillerFenetre(*this, {790, 440});
}

TFrmSeuilsTVA::~TFrmSeuilsTVA()
{
    if (FrmSeuilsTVA == this)
        FrmSeuilsTVA = nullptr;
}

void TFrmSeuilsTVA::showEvent(QShowEvent* event)
{
    // Without a company, -1 is passed as the activity code.
    const TColonnes colonnes = ColonnesActivite(Entreprise ? Entreprise->WActivite() : -1);
    QStringList champs, titres;
    // Both lists are filled in step: the title at a given index heads the field at the same index.
    for (const auto& [champ, titre] : colonnes) {
        champs << champ;
        titres << titre;
    }
    // The columns are in place before the base class handles the event. The cast is unchecked, so
    // the list's model must remain a DataSetModel.
    static_cast<DataSetModel*>(DbgListe->model())->SetColumns(champs, titres);
    TFrmListeAnnuelle::showEvent(event);
}

void TFrmSeuilsTVA::OuvrirSaisie()
{
    TFrmAjoutModSeuilsTVABS fiche(this);
    Saisir(fiche);
}

void TFrmSeuilsTVA::Supprimer()
{
    MdSeuilsTVA->Supprimer();
}

void TFrmSeuilsTVA::done(int Resultat)
{
    // Accepting and rejecting a dialog both end in done, so the refresh follows either way of
    // closing.
    TFrmListeAnnuelle::done(Resultat);
    RafraichirPrincipaleApresModification();
}
