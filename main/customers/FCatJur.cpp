/*
 * Lists the legal categories and lets the user add, change or delete one. Creer and Modifier put
 * TblCatJur in insert or edit state, then Saisir runs the dialog. Meanwhile suivre_ is false and
 * MajBoutonsActions does nothing; Saisir restores it and updates the buttons.
 */
#include "FCatJur.h"

#include "FAjoutModCatJur.h"
#include "MCatJur.h"
#include "Messages.h"
#include "UClassesParam.h"

#include <QAction>
#include <QPushButton>

#include <memory>

// The base is built first, so MdCatJur is read only after the new TMdCatJur has been constructed.
TFrmCatJur::TFrmCatJur(QWidget* parent)
    : TListeReference(QStringLiteral("FrmCatJur"), QStringLiteral("Catégorie Juridique"), QStringLiteral("DbgListe"), new TMdCatJur,
        {{QStringLiteral("CODE_CIV"), QStringLiteral("Code")}, {QStringLiteral("LIB_CIV"), QStringLiteral("Libellé")}}, parent)
    , Module(MdCatJur)
{
    FrmCatJur = this;
}

TFrmCatJur::~TFrmCatJur()
{
    if (FrmCatJur == this)
        FrmCatJur = nullptr;
}

void TFrmCatJur::MajBoutonsActions()
{
    // The dialog's own row changes must not re-enable the deletion meanwhile.
    if (!suivre_)
        return;
    TListeReference::MajBoutonsActions();
    const TSQuery& table = Module->TblCatJur;
    // Active is tested first, so a closed query is not asked for its field. Anything but "T"
    // forbids deletion.
    const bool possible = table.Active() && !table.IsEmpty() && table.FieldByName(QStringLiteral("SUPP_POSS")).AsString() == QStringLiteral("T");
    BtnSupprimer->setEnabled(possible);
    ActSupprimer->setEnabled(possible);
}

void TFrmCatJur::Saisir(int Creation)
{
    suivre_ = false;
    const auto dialogue = std::make_unique<TFrmAjoutModCatJur>(this, Creation);
    dialogue->exec();
    suivre_ = true;
    MajBoutonsActions();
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
    // Without ParamGeneraux, or with the option off, the deletion goes ahead unasked.
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp()
        && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de la catégorie juridique sélectionnée dans le tableau ?")))
        return;
    Module->TblCatJur.Delete();
}
