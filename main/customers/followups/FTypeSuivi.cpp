/*
 * Lists the follow-up types on top of a data module of their own, offering creation and deletion
 * but no modification. Creation appends a record and hands a modal entry form to the base class,
 * while the record checks stay in the module.
 */
#include "FTypeSuivi.h"

#include "FAjoutModTypeSuivi.h"
#include "MTypeSuivi.h"
#include "Messages.h"
#include "UClassesParam.h"

#include <QAction>
#include <QPushButton>

// The base is initialised before Module, and the TMdTypeSuivi created in its arguments sets the
// global MdTypeSuivi, which Module then takes. Reading it earlier would miss the new module.
TFrmTypeSuivi::TFrmTypeSuivi(QWidget* parent)
    : TListeReference(QStringLiteral("FrmTypeSuivi"), QStringLiteral("Assistance / Suivi client"), QStringLiteral("DbgTypDep"), new TMdTypeSuivi,
        {{QStringLiteral("SUIVI"), QStringLiteral("Assistance / Suivi (libellé)")}}, parent)
    , Module(MdTypeSuivi)
{
    BtnModifier->hide();
    FrmTypeSuivi = this;
}

TFrmTypeSuivi::~TFrmTypeSuivi()
{
    if (FrmTypeSuivi == this)
        FrmTypeSuivi = nullptr;
}

void TFrmTypeSuivi::MajBoutonsActions()
{
    // The base runs first, so that whatever state it gives ActModifier is overridden afterwards.
    TListeReference::MajBoutonsActions();
    // A type is never modified: the double click of a filled list creates as well.
    ActModifier->setEnabled(false);
}

void TFrmTypeSuivi::Creer()
{
    Module->QrTypeSuivi.Append();
    TFrmAjoutModTypeSuivi saisie(this, 1);
    Saisir(saisie);
}

void TFrmTypeSuivi::Modifier()
{
    // No existing record is put in edit state: asking for a modification appends a new type.
    Creer();
}

void TFrmTypeSuivi::Supprimer()
{
    if (Module->QrTypeSuivi.IsEmpty())
        return;
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp()
        && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de ce type d'assistance et/ou suivi client ?")))
        return;
    Module->QrTypeSuivi.Delete();
}
