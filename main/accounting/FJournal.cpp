/*
 * Runs the commands of the journals list: creation and modification put TblJournal in insert or
 * edit, then open the entry window modally on that row, and deletion acts on the current row.
 */
#include "FJournal.h"

#include "FAjoutModJournal.h"
#include "MJournal.h"
#include "Messages.h"
#include "UClassesParam.h"

// The base is initialised before Module, so the TMdJournal created in its arguments exists when
// MdJournal is read.
TFrmJournal::TFrmJournal(QWidget* parent)
    : TListeReference(QStringLiteral("FrmJournal"), QStringLiteral("Journaux"), QStringLiteral("DbgJournal"), new TMdJournal,
        {{QStringLiteral("JOURNAL"), QStringLiteral("Journal")}, {QStringLiteral("LIBELLE_JOURNAL"), QStringLiteral("Libellé")},
            {QStringLiteral("TYPE_JOURNAL"), QStringLiteral("Type")}},
        parent)
    , Module(MdJournal)
{
    FrmJournal = this;
}

TFrmJournal::~TFrmJournal()
{
    if (FrmJournal == this)
        FrmJournal = nullptr;
}

void TFrmJournal::Creer()
{
    Module->TblJournal.Append();
    TFrmAjoutModJournal(true, this).exec();
}

void TFrmJournal::Modifier()
{
    if (Module->TblJournal.IsEmpty())
        return;
    Module->TblJournal.Edit();
    TFrmAjoutModJournal(false, this).exec();
}

void TFrmJournal::Supprimer()
{
    if (Module->TblJournal.IsEmpty())
        return;
    // With WOpeConfSupp off, or without ParamGeneraux, the deletion proceeds without a question.
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp() && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de ce journal ?")))
        return;
    Module->TblJournal.Delete();
}
