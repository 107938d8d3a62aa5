/*
 * Edits one task row of MdTodoList, new or existing. The text fields and the two combos are bound
 * to their columns, but the two dates go by hand: showEvent copies them from the row to the
 * fields, and Enregistrer checks them and writes them back before the base saves. The combos are
 * filled and bound again at each showing. The finished state lives in the row, and SuivreTerminee
 * brings the check box and the end date in line with it.
 */
#include "FAjoutModTodoList.h"

#include "FSelection.h"
#include "FieldBinder.h"
#include "MTodoList.h"
#include "UClassesDates.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

TDateSaisie* dateTache(QWidget* Parent, const QString& Nom)
{
    auto* d = new TDateSaisie([](const QString& Texte, const std::function<void()>& Focus) { return ControleDate(Texte, Focus); }, Parent);
    d->setObjectName(Nom);
    d->setMaxLength(10);
    return d;
}

// A blank field stores null instead of a date; otherwise the typed day is stored at its first
// moment, so no time of day is kept.
void ecrireDate(TField& Champ, const QString& Texte)
{
    if (Texte.trimmed().isEmpty())
        Champ.Clear();
    else
        Champ.SetAsDateTime(LireDateSaisie(Texte).startOfDay());
}

} // namespace

TFrmAjoutModTodoList::TFrmAjoutModTodoList(QWidget* AOwner, int Creation)
    : TSaisieReference(
        QStringLiteral("FrmAjoutModTodoList"), QStringLiteral("Ajout/Modification d'une tâche"), MdTodoList, {QStringLiteral("ID")}, Creation, AOwner)
{
    EdId = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdId"), QStringLiteral("Numéro de la tâche"), QStringLiteral("ID")));
    EdDateCreation = static_cast<QLineEdit*>(
        Entree(new QLineEdit(this), QStringLiteral("EdDateCreation"), QStringLiteral("Date création"), QStringLiteral("DATE_CREATION")));
    for (QLineEdit* e : {EdId, EdDateCreation})
        e->setReadOnly(true);
    EdDateEcheance = dateTache(this, QStringLiteral("EdDateEcheance"));
    Ligne(QStringLiteral("Date échéance *"), EdDateEcheance);
    EdDateFin = dateTache(this, QStringLiteral("EdDateFin"));
    Ligne(QStringLiteral("Date de fin"), EdDateFin);
    EdSujet = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdSujet"), QStringLiteral("Objet *"), QStringLiteral("SUJET"), 50));
    EdLibNote = static_cast<QLineEdit*>(
        Entree(new QLineEdit(this), QStringLiteral("EdLibNote"), QStringLiteral("Détail *"), QStringLiteral("LIB_NOTE"), 255));
    CbxPriorite = new QComboBox(this);
    CbxPriorite->setObjectName(QStringLiteral("CbxPriorite"));
    Ligne(QStringLiteral("Priorité *"), CbxPriorite);
    CbxStatut = new QComboBox(this);
    CbxStatut->setObjectName(QStringLiteral("CbxStatut"));
    Ligne(QStringLiteral("Statut *"), CbxStatut);
    CbxTermine = new QCheckBox(QStringLiteral("Terminé"), this);
    CbxTermine->setObjectName(QStringLiteral("CbxTermine"));
    Ligne(CbxTermine);
    // clicked is emitted for a user's click but not by setChecked, so the setChecked in
    // SuivreTerminee does not come back here.
    connect(CbxTermine, &QCheckBox::clicked, this, [this](bool Coche) {
        MdTodoList->Terminer(Coche);
        SuivreTerminee();
    });
    // Written here before the box follows: the binder's own writing comes after this handler.
    connect(CbxStatut, &QComboBox::activated, this, [this] {
        ExecuterCommande([this] { MdTodoList->QrNotes.FieldByName(QStringLiteral("STATUS")).SetAsInteger(CbxStatut->currentData().toInt()); });
        SuivreTerminee();
    });
}

// Unbound first, so that clearing and filling do not act on a bound combo; the caller binds it
// again afterwards. Each item shows the label and carries the ID as data: a status with ID 3 gives
// an item that writes 3 to STATUS when chosen.
void TFrmAjoutModTodoList::Remplir(QComboBox* Liste, TSQuery& Requete, const QString& Libelle)
{
    Binder->Unbind(Liste);
    Liste->clear();
    Requete.Close();
    Requete.Open();
    for (Requete.First(); !Requete.Eof(); Requete.Next())
        Liste->addItem(Requete.FieldByName(Libelle).AsString(), Requete.FieldByName(QStringLiteral("ID")).AsInteger());
}

void TFrmAjoutModTodoList::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    Remplir(CbxPriorite, MdTodoList->QrPriorite, QStringLiteral("PRIORITE"));
    Remplir(CbxStatut, MdTodoList->QrStatut, QStringLiteral("STATUT"));
    Binder->Bind(CbxPriorite, QStringLiteral("PRIORITE"), TComboValue::ItemData);
    Binder->Bind(CbxStatut, QStringLiteral("STATUS"), TComboValue::ItemData);
    const TSQuery& notes = MdTodoList->QrNotes;
    EdDateEcheance->setText(TexteDate(notes.FieldByName(QStringLiteral("DATE_ECHEANCE")).AsDateTime().date()));
    EdDateFin->setText(TexteDate(notes.FieldByName(QStringLiteral("DATE_FIN")).AsDateTime().date()));
    // Comes after both lists are filled and bound, since a stored ID can only be shown once its
    // item exists.
    Binder->Refresh();
    SuivreTerminee();
    EdDateEcheance->setFocus(Qt::OtherFocusReason);
}

void TFrmAjoutModTodoList::SuivreTerminee()
{
    const TSQuery& notes = MdTodoList->QrNotes;
    const bool fini = notes.FieldByName(QStringLiteral("TERMINEE")).AsString() == QStringLiteral("T");
    CbxTermine->setChecked(fini);
    EdDateFin->setEnabled(fini);
    // A null end date in the row also wipes what was typed in the field, so Enregistrer cannot
    // write it back.
    if (notes.FieldByName(QStringLiteral("DATE_FIN")).IsNull())
        EdDateFin->clear();
}

void TFrmAjoutModTodoList::Enregistrer()
{
    if (!EdDateEcheance->Controler() || !EdDateFin->Controler())
        Abort();
    TSQuery& notes = MdTodoList->QrNotes;
    // A new task is already in insert state after Append and stays so; only a row at rest is put
    // into edit before the two writes.
    if (notes.State() == dsBrowse)
        notes.Edit();
    ecrireDate(notes.FieldByName(QStringLiteral("DATE_ECHEANCE")), EdDateEcheance->text());
    ecrireDate(notes.FieldByName(QStringLiteral("DATE_FIN")), EdDateFin->text());
    TSaisieReference::Enregistrer();
}
