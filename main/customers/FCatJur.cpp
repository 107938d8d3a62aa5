#include "FCatJur.h"

#include "FAjoutModCatJur.h"
#include "MCatJur.h"
#include "Messages.h"
#include "Navigation.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"

#include <QAction>
#include <QPushButton>

#include <memory>

TFrmCatJur::TFrmCatJur(QWidget* parent)
    : TFrmListeReference(QStringLiteral("FrmCatJur"), QStringLiteral("Catégorie Juridique"), &(new TMdCatJur)->TblCatJur,
        {QStringLiteral("CODE_CIV"), QStringLiteral("LIB_CIV")}, {QStringLiteral("Code"), QStringLiteral("Libellé")}, parent)
    , Module(MdCatJur)
{
    Module->setParent(this);
    Module->TblCatJur.AfterScroll = [this](TDataSet&) {
        if (suivre_)
            MajSuppression();
        Navigation->MajNavigation();
    };
    Module->TblCatJur.AfterCancel = Module->TblCatJur.AfterScroll;
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    setAttribute(Qt::WA_DeleteOnClose);
    FrmCatJur = this;
}

TFrmCatJur::~TFrmCatJur()
{
    if (FrmCatJur == this)
        FrmCatJur = nullptr;
}

void TFrmCatJur::showEvent(QShowEvent* event)
{
    TFrmListeReference::showEvent(event);
    Module->TblCatJur.Close();
    Module->TblCatJur.Open();
    Module->TblCatJur.First();
    MajSuppression();
    Navigation->MajNavigation();
}

void TFrmCatJur::MajSuppression()
{
    const TSQuery& table = Module->TblCatJur;
    const bool possible = table.Active() && !table.IsEmpty() && table.FieldByName(QStringLiteral("SUPP_POSS")).AsString() == QStringLiteral("T");
    BtnSupprimer->setEnabled(possible);
    ActSupprimer->setEnabled(possible);
}

void TFrmCatJur::Saisir(int Creation)
{
    // The dialog's own row changes must not re-enable the deletion meanwhile.
    suivre_ = false;
    const auto dialogue = std::make_unique<TFrmAjoutModCatJur>(this, Creation);
    dialogue->exec();
    suivre_ = true;
    MajSuppression();
}

void TFrmCatJur::Creer()
{
    Module->TblCatJur.Append();
    Saisir(1);
}

void TFrmCatJur::Modifier()
{
    if (Module->TblCatJur.IsEmpty())
        return;
    Module->TblCatJur.Edit();
    Saisir(0);
}

void TFrmCatJur::Supprimer()
{
    if (Module->TblCatJur.IsEmpty())
        return;
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp()
        && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de la catégorie juridique sélectionnée dans le tableau ?")))
        return;
    Module->TblCatJur.Delete();
}
