/*
 * Lists the internet links and lets the user add, change or delete one; Creer and Modifier put the
 * row in insert or edit state first, then run the entry form on it.
 */
#include "FLiensInternet.h"

#include "FAjoutLiensWeb.h"
#include "MLiensInternet.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"

// The base is built before Module, so the new TMdLiensInternet exists by the time MdLiensInternet
// is read.
TFrmLiensInternet::TFrmLiensInternet(QWidget* parent)
    : TListeReference(QStringLiteral("FrmLiensInternet"), QStringLiteral("Liens internet"), QStringLiteral("DbgLiens"), new TMdLiensInternet,
        {{QStringLiteral("CODE_LIEN"), QStringLiteral("Code")}, {QStringLiteral("LIEN"), QStringLiteral("URL")},
            {QStringLiteral("MENU"), QStringLiteral("Affichage menu \"Dossier\"")}},
        parent)
    , Module(MdLiensInternet)
{
    FrmLiensInternet = this;
}

TFrmLiensInternet::~TFrmLiensInternet()
{
    if (FrmLiensInternet == this)
        FrmLiensInternet = nullptr;
}

void TFrmLiensInternet::Creer()
{
    Module->QrLiens.Append();
    TFrmAjoutLiensWeb saisie(this, 1);
    Saisir(saisie);
}

void TFrmLiensInternet::Modifier()
{
    Module->QrLiens.Edit();
    TFrmAjoutLiensWeb saisie(this, 0);
    Saisir(saisie);
}

void TFrmLiensInternet::Supprimer()
{
    if (Module->QrLiens.IsEmpty())
        return;
    // The question is asked only when ParamGeneraux exists and WOpeConfSupp is on; otherwise the
    // row is deleted at once.
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp()
        && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression du site internet sélectionné dans le tableau ?")))
        return;
    Module->QrLiens.Delete();
}

void ListeLiensInternet()
{
    CreerFicheSelect(FrmLiensInternet);
}
