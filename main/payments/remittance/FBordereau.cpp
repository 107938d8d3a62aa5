/*
 * Drives the list of cheque remittance slips held by the TMdBordereau module. Creating or
 * modifying first puts the current row in insert or edit state, then opens a modal entry window on
 * that same row, so both share one dataset. Deleting acts on the row directly.
 */
#include "FBordereau.h"

#include "FBordereauDet.h"
#include "MBordereau.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"

TFrmBordereau::TFrmBordereau(QWidget* parent)
    : TListeReference(QStringLiteral("FrmBordereau"), QStringLiteral("Bordereaux de remise de chèques"), QStringLiteral("DbgBordereau"),
        new TMdBordereau,
        {{QStringLiteral("ID"), QStringLiteral("N°")}, {QStringLiteral("DATE_REMISE"), QStringLiteral("Date Remise")},
            {QStringLiteral("RBA_CODE"), QStringLiteral("Banque")}, {QStringLiteral("RBA_DOMICI"), QStringLiteral("Domiciliation")},
            {QStringLiteral("NBR_CHEQUE"), QStringLiteral("Nombre Chèques")}, {QStringLiteral("MNT_REMISE"), QStringLiteral("Montant Remise")}},
        parent)
    , Module(MdBordereau)
{
    FrmBordereau = this;
}

TFrmBordereau::~TFrmBordereau()
{
    // A newer list may have taken the global over, so it is cleared only when it still points
    // here.
    if (FrmBordereau == this)
        FrmBordereau = nullptr;
}

void TFrmBordereau::Creer()
{
    Module->TblBordereau.Append();
    SaisirBordereau(true);
}

void TFrmBordereau::Modifier()
{
    if (Module->TblBordereau.IsEmpty())
        return;
    Module->TblBordereau.Edit();
    SaisirBordereau(false);
}

void TFrmBordereau::SaisirBordereau(bool Creation_)
{
    Creation = Creation_;
    TFrmBordereauDet saisie(this, Creation);
    Saisir(saisie);
}

void TFrmBordereau::Supprimer()
{
    if (Module->TblBordereau.IsEmpty())
        return;
    // The question depends on the option: without ParamGeneraux, or with WOpeConfSupp off, the row
    // is deleted at once.
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp()
        && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression du bordereau de remise de chèques sélectionné dans le tableau ?")))
        return;
    Module->TblBordereau.Delete();
}
