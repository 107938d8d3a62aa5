/*
 * Lists the tasks and lets the user add, change or delete one. Creer and Modifier first put the
 * current row of the shared module in insert or edit state, then hand over to the entry form,
 * which works on that row.
 */
#include "FTodoList.h"

#include "FAjoutModTodoList.h"
#include "MTodoList.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"

TFrmTodoList::TFrmTodoList(QWidget* parent)
    : TListeReference(QStringLiteral("FrmTodoList"), QStringLiteral("Liste des tâches"), QStringLiteral("DbgTodoList"), new TMdTodoList,
        {{QStringLiteral("TERMINEE"), QStringLiteral("OK")}, {QStringLiteral("DATE_CREATION"), QStringLiteral("Création")},
            {QStringLiteral("DATE_ECHEANCE"), QStringLiteral("Echéance")}, {QStringLiteral("SUJET"), QStringLiteral("Objet")},
            {QStringLiteral("LIB_NOTE"), QStringLiteral("Détail")}, {QStringLiteral("LIB_PRIORITE"), QStringLiteral("Priorité")},
            {QStringLiteral("LIB_STATUT"), QStringLiteral("Status")}, {QStringLiteral("DATE_FIN"), QStringLiteral("Terminée le")}},
        parent)
    , Module(MdTodoList)
{
    // Only the displayed text changes, not the stored value: 3 May reads 03/05 and the year,
    // without the time, and a null date stays blank. The handler captures nothing, so it does not
    // depend on the window.
    for (const char* date : {"DATE_CREATION", "DATE_ECHEANCE", "DATE_FIN"})
        Module->QrNotes.FieldByName(QString::fromLatin1(date)).OnGetText = [](TField& Champ, QString& Texte, bool) {
            Texte = Champ.IsNull() ? QString() : Champ.AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        };
    FrmTodoList = this;
}

TFrmTodoList::~TFrmTodoList()
{
    // Cleared only if it still points at this window, so that destroying one list does not lose
    // another that has taken its place.
    if (FrmTodoList == this)
        FrmTodoList = nullptr;
}

void TFrmTodoList::Creer()
{
    Module->QrNotes.Append();
    TFrmAjoutModTodoList saisie(this, 1);
    Saisir(saisie);
}

void TFrmTodoList::Modifier()
{
    Module->QrNotes.Edit();
    TFrmAjoutModTodoList saisie(this, 0);
    Saisir(saisie);
}

void TFrmTodoList::Supprimer()
{
    if (Module->QrNotes.IsEmpty())
        return;
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp() && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de cette tâche ?")))
        return;
    Module->QrNotes.Delete();
}

void ListeTaches()
{
    CreerFicheSelect(FrmTodoList);
}
