/*
 * Lists the yearly rate sets and opens the entry form that fits the company. Constructing the
 * window creates the module in the global MdTaux, which the entry and deletion steps then use.
 * Opening narrows the grid to what the company sells, and the entry step asks the module which
 * form to show.
 */
#include "FTaux.h"

#include "DataSetModel.h"
#include "FSaisieTaux.h"
#include "Grille.h"
#include "Messages.h"
#include "UClassesParam.h"

namespace {

const QString Annee = QStringLiteral("ANNEE");
const QString SeuilBiens = QStringLiteral("BIENS_SEUIL");
const QString SeuilServices = QStringLiteral("SERV_SEUIL");
const QString Reprise = QStringLiteral("ANNEE_REPRISE");

} // namespace

// MdTaux is assigned inside the base constructor's arguments, so the module exists before the base
// class starts building the list.
TFrmTaux::TFrmTaux(QWidget* parent)
    : TFrmListeAnnuelle(QStringLiteral("FrmTaux"), QStringLiteral("Paramétrage des taux de cotisations et d'imposition"), QStringLiteral("DbgTaux"),
        MdTaux = new TMdTaux,
        {{Annee, QStringLiteral("Année")}, {SeuilBiens, QStringLiteral("Seuil Biens")}, {SeuilServices, QStringLiteral("Seuil Services")},
            {Reprise, QStringLiteral("Taux repris de")}},
        parent)
{
}

void TFrmTaux::Ouvrir()
{
    TFrmListeAnnuelle::Ouvrir();
    // One grid, its columns and its name those of what the company sells.
    const TContenuActivite contenu = ContenuActivite(Entreprise ? Entreprise->WActivite() : -1);
    auto* modele = static_cast<DataSetModel*>(DbgListe->model());
    // Goods alone or services alone drop the other ceiling; the remaining cases leave the columns
    // as they are.
    switch (contenu) {
    case TContenuActivite::Biens:
        DbgListe->setObjectName(QStringLiteral("DbgTauxBiens"));
        modele->SetColumns({Annee, SeuilBiens, Reprise}, {QStringLiteral("Année"), QStringLiteral("Seuil Biens"), QStringLiteral("Taux repris de")});
        break;
    case TContenuActivite::Services:
        DbgListe->setObjectName(QStringLiteral("DbgTauxServ"));
        modele->SetColumns(
            {Annee, SeuilServices, Reprise}, {QStringLiteral("Année"), QStringLiteral("Seuil Services"), QStringLiteral("Taux repris de")});
        break;
    case TContenuActivite::BiensServices:
    case TContenuActivite::Aucun:
        break;
    }
}

void TFrmTaux::OuvrirSaisie()
{
    const TFormeTaux forme = MdTaux->FormeSaisie();
    if (forme == TFormeTaux::Aucune) {
        // The row is already in insert or edit here, so it is cancelled first; otherwise it would
        // stay pending with no form to finish it.
        MdTaux->QrPeriode.Cancel();
        MessageDlgErreur(QStringLiteral("Vous n'avez pas précisé votre activité, veuillez vérifier votre saisie"));
        return;
    }
    TFrmSaisieTaux(forme, this).exec();
}

void TFrmTaux::Supprimer()
{
    MdTaux->Supprimer();
}
