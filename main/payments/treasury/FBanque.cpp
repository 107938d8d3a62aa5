/*
 * Lists the treasury accounts from a data module it creates itself, and opens the entry screen on
 * the current row. That screen shares the module through MdBanque and learns from the row's state
 * whether it creates or changes.
 */
#include "FBanque.h"

#include "CaseCochee.h"
#include "FAjoutModBanque.h"
#include "Grille.h"
#include "MBanque.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"

namespace {

// The tick column of the default account.
constexpr int ColDefaut = 2;

} // namespace

TFrmBanque::TFrmBanque(QWidget* parent)
    : TListeReference(QStringLiteral("FrmBanque"), QStringLiteral("Postes de trésorerie / banques"), QStringLiteral("DbgBanque"), new TMdBanque,
        {{QStringLiteral("RBA_NOM"), QStringLiteral("Code")}, {QStringLiteral("RBA_LIB"), QStringLiteral("Libellé")},
            {QStringLiteral("RBA_DEFAUT"), QStringLiteral("Défaut")}},
        parent)
    , Module(MdBanque)
{
    // The delegate's column counts from 0, so 2 is RBA_DEFAUT, third in the list above; reordering
    // those columns means changing ColDefaut too.
    DbgListe->setItemDelegateForColumn(ColDefaut, new TCaseCochee(DbgListe));
    DbgListe->DimensionnerColonnes({140, 481, 71});
    DbgListe->setToolTip(QStringLiteral("Liste des banques - Utiliser la molette de la souris ou les boutons pour naviguer dans la grille"));
    FrmBanque = this;
}

TFrmBanque::~TFrmBanque()
{
    if (FrmBanque == this)
        FrmBanque = nullptr;
}

void TFrmBanque::Creer()
{
    Module->TblBanque.Append();
    CreerFicheSelect(FrmAjoutModBanque);
}

void TFrmBanque::Modifier()
{
    // An empty list has no row to edit, so nothing opens.
    if (Module->TblBanque.IsEmpty())
        return;
    Module->TblBanque.Edit();
    CreerFicheSelect(FrmAjoutModBanque);
}

void TFrmBanque::Supprimer()
{
    if (Module->TblBanque.IsEmpty())
        return;
    // The question is asked only if the general settings are loaded and require it; otherwise the
    // row is deleted at once.
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp()
        && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de ce poste de trésorerie ?")))
        return;
    Module->TblBanque.Delete();
}
