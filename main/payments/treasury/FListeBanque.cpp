/*
 * Lists the bank names and lets them be added or deleted, but not changed. A new row is appended
 * before the entry screen opens, because that screen inserts none while this list exists.
 */
#include "FListeBanque.h"

#include "FAjoutModListeBanque.h"
#include "MListeBanque.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QPushButton>

TFrmListeBanque::TFrmListeBanque(QWidget* parent)
    : TListeReference(QStringLiteral("FrmListeBanque"), QStringLiteral("Liste des banques"), QStringLiteral("DbgListeBanque"), new TMdListeBanque,
        {{QStringLiteral("BANQUE"), QStringLiteral("Banque")}}, parent)
    , Module(MdListeBanque)
{
    BtnModifier->hide();
    FrmListeBanque = this;
}

TFrmListeBanque::~TFrmListeBanque()
{
    if (FrmListeBanque == this)
        FrmListeBanque = nullptr;
}

void TFrmListeBanque::MajBoutonsActions()
{
    // The base class runs first, so that whatever state it gives the change action is overridden
    // here.
    TListeReference::MajBoutonsActions();
    ActModifier->setEnabled(false);
}

void TFrmListeBanque::Creer()
{
    Module->TblListeBanque.Append();
    CreerFicheSelect(FrmAjoutModListeBanque);
}

void TFrmListeBanque::Modifier()
{
    // Names are not edited in place: a request to change one starts a new entry.
    Creer();
}

void TFrmListeBanque::Supprimer()
{
    if (Module->TblListeBanque.IsEmpty())
        return;
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp() && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de cette banque ?")))
        return;
    Module->TblListeBanque.Delete();
}
