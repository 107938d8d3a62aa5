/*
 * Lists the receipt types and opens their entry form on a row first put in insert or edit state,
 * or deletes the current one after an optional confirmation.
 */
#include "FTypeRecette.h"

#include "FAjoutModTypRec.h"
#include "MTypeRecette.h"
#include "Messages.h"
#include "UClassesParam.h"

TFrmTypeRecette::TFrmTypeRecette(QWidget* parent)
    : TListeReference(QStringLiteral("FrmTypeRecette"), QStringLiteral("Recettes"), QStringLiteral("DbgTypDep"), new TMdTypeRecette,
        {{QStringLiteral("CODE_TYP_REC"), QStringLiteral("Code")}, {QStringLiteral("LIB_TYP_REC"), QStringLiteral("Libellé")}}, parent)
    , Module(MdTypeRecette)
{
    // A system type is never deleted.
    ChampSuppression = QStringLiteral("SUPP_POSS");
    BtnCreer->setObjectName(QStringLiteral("BtnNouveau"));
    FrmTypeRecette = this;
}

TFrmTypeRecette::~TFrmTypeRecette()
{
    if (FrmTypeRecette == this)
        FrmTypeRecette = nullptr;
}

void TFrmTypeRecette::Creer()
{
    Module->TblTypeRecette.Append();
    TFrmAjoutModTypRec saisie(this, true);
    Saisir(saisie);
}

void TFrmTypeRecette::Modifier()
{
    // An empty list has no row to put in edit state, so the form is not opened.
    if (Module->TblTypeRecette.IsEmpty())
        return;
    // A system type's label may change too.
    Module->TblTypeRecette.Edit();
    TFrmAjoutModTypRec saisie(this, false);
    Saisir(saisie);
}

void TFrmTypeRecette::Supprimer()
{
    if (Module->TblTypeRecette.IsEmpty())
        return;
    // The question is asked only when the general parameters are loaded and their confirmation
    // option is on; otherwise the deletion goes ahead at once.
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp() && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de ce type de recette ?")))
        return;
    Module->TblTypeRecette.Delete();
}
