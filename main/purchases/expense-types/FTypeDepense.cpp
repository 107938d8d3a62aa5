/*
 * The expense types are listed here, and the entry window is opened on the row that this list has
 * just put in insert or edit state. List and entry work on the same data module, so the row's
 * state is what passes from one to the other. The SUPP_POSS flag of the current row, read through
 * TypeModifiable, decides which commands are enabled.
 */
#include "FTypeDepense.h"

#include "FAjoutModTypDep.h"
#include "Grille.h"
#include "MTypeDepense.h"
#include "Messages.h"
#include "UClassesParam.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

// The new module registers itself in MdTypeDepense while the base is being built, which is why
// Module can take that pointer just after.
TFrmTypeDepense::TFrmTypeDepense(QWidget* parent)
    : TListeReference(QStringLiteral("FrmTypeDepense"), QStringLiteral("Dépenses"), QStringLiteral("DbgTypDep"), new TMdTypeDepense,
        {{QStringLiteral("CODE_TYP_DEP"), QStringLiteral("Code")}, {QStringLiteral("LIB_TYP_DEP"), QStringLiteral("Libellé")}}, parent)
    , Module(MdTypeDepense)
{
    LblSupprimer = new QLabel(QStringLiteral("Supprimer"), this);
    LblSupprimer->setObjectName(QStringLiteral("LblSupprimer"));
    LblSupprimer->setBuddy(BtnSupprimer);
    Entete->addWidget(LblSupprimer, 0, Qt::AlignRight);
    DbgListe->DimensionnerColonnes();
    FrmTypeDepense = this;
}

TFrmTypeDepense::~TFrmTypeDepense()
{
    if (FrmTypeDepense == this)
        FrmTypeDepense = nullptr;
}

void TFrmTypeDepense::ActiverBoutons()
{
    const bool modifiable = Module->TypeModifiable();
    for (QWidget* controle : std::initializer_list<QWidget*>{BtnModifier, BtnSupprimer, LblSupprimer})
        controle->setEnabled(modifiable);
    // The actions carry the shortcuts, so disabling the buttons alone would leave the keyboard way
    // open.
    ActModifier->setEnabled(modifiable);
    ActSupprimer->setEnabled(modifiable);
}

void TFrmTypeDepense::MajBoutonsActions()
{
    ActiverBoutons();
}

void TFrmTypeDepense::Creer()
{
    // The row must be in insert state before the window opens, since the window only adds one
    // itself when no list is there.
    Module->QrTypeDepense.Append();
    TFrmAjoutModTypDep(this, true).exec();
}

void TFrmTypeDepense::Modifier()
{
    // A double click opens even a protected type, its code locked as for any modification.
    if (Module->QrTypeDepense.IsEmpty())
        return;
    Module->QrTypeDepense.Edit();
    TFrmAjoutModTypDep(this, false).exec();
}

void TFrmTypeDepense::Supprimer()
{
    // The test is repeated here for calls that don't come through a button, and it also stops an
    // empty list.
    if (!Module->TypeModifiable())
        return;
    // Without general settings, or with their option off, the deletion goes on without a question;
    // the module's BeforeDelete still has its say.
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp() && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de ce type de dépense ?")))
        return;
    Module->QrTypeDepense.Delete();
}
