/*
 * Lists the transfers between accounts and opens the entry form on a row already put in insert or
 * edit state in the list's own module.
 */
#include "FLstVirement.h"

#include "FVirement.h"
#include "MVirement.h"

#include <QPushButton>

TFrmLstVirement::TFrmLstVirement(QWidget* parent)
    : TListeReference(QStringLiteral("FrmLstVirement"), QStringLiteral("Liste des virements entre vos comptes"), QStringLiteral("DbgRecette"),
        new TMdVirement,
        {{QStringLiteral("ID_VIREMENT"), QStringLiteral("N°")}, {QStringLiteral("DATE_VIR"), QStringLiteral("Date virement")},
            {QStringLiteral("RBA_NOM_DEB"), QStringLiteral("Compte débiteur")}, {QStringLiteral("RBA_NOM_CRED"), QStringLiteral("Compte créditeur")},
            {QStringLiteral("VIR_NATURE"), QStringLiteral("Nature")}, {QStringLiteral("VIR_MONTANT"), QStringLiteral("Montant")}},
        parent)
    , Module(MdVirement)
{
    BtnCreer->setObjectName(QStringLiteral("BtnNouveau"));
    BtnSupprimer->hide();
    FrmLstVirement = this;
}

TFrmLstVirement::~TFrmLstVirement()
{
    // Only its own pointer is cleared: a list opened since may have taken the global.
    if (FrmLstVirement == this)
        FrmLstVirement = nullptr;
}

void TFrmLstVirement::Creer()
{
    // The insert state comes before the form is built, because the form works on the module's
    // current row.
    Module->TblVirement.Append();
    Creation = true;
    TFrmVirement saisie(this, true);
    Saisir(saisie);
}

void TFrmLstVirement::Modifier()
{
    if (Module->TblVirement.IsEmpty())
        return;
    Module->TblVirement.Edit();
    Creation = false;
    TFrmVirement saisie(this, false);
    Saisir(saisie);
}
