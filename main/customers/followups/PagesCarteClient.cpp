/*
 * Provides two pages of the customer card, one listing the follow-ups and one editing the
 * customer's single note. The follow-ups page sets the dataset's state and then runs a modal form.
 * The note page loads or appends the note in Activer and edits it through bound controls, except
 * for the due date, which it copies itself. AvantEnregistrement then settles the pending note,
 * dropping an empty new one or dating a changed one. Printing uses the values on screen without
 * posting them.
 */
#include "PagesCarteClient.h"

#include "BoutonVerre.h"
#include "EditeurMentions.h"
#include "FAjoutModNote.h"
#include "FAjoutModSuivi.h"
#include "FSelection.h"
#include "FieldBinder.h"
#include "Horloge.h"
#include "ImpressionsSuivis.h"
#include "MClient.h"
#include "MNote.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "QrSigma.h"
#include "UClassesDates.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QString EcheanceNote = QStringLiteral("CLI_NOTE_DATE_ECHEANCE");

// True while the dataset holds a record being typed, which is when its fields may be written.
bool Saisie(const TDataSet& DataSet)
{
    return DataSet.State() == dsInsert || DataSet.State() == dsEdit;
}

} // namespace

TPageSuivisClient::TPageSuivisClient(QWidget* Carte, TMdClient& Module)
    : TPageListeCarte(Carte, QStringLiteral("AdvSuiviAss"), QStringLiteral("DbgSuiviCli"), Module.TblSuiviCli,
        {QStringLiteral("CLI_SUIV_DATE_CREAT"), QStringLiteral("CLI_SUIV_DATE_MOD"), QStringLiteral("SUIVI"), QStringLiteral("CLI_RESUME"),
            QStringLiteral("STATUT")},
        {QStringLiteral("Création"), QStringLiteral("Modification"), QStringLiteral("Type Suivi"), QStringLiteral("Résumé"),
            QStringLiteral("Statut")},
        {QStringLiteral("Créer"), QStringLiteral("Modifier"), QStringLiteral("Supprimer")},
        {[this] { Creer(); }, [this] { Modifier(); }, [this] { Supprimer(); }})
    , md_(Module)
{
}

// The caller must first have appended a record (Creation 1) or put the current one in edit state
// (0). The card's window is the parent, so the form is modal over the whole card and not just this
// page.
void TPageSuivisClient::Saisir(int Creation)
{
    TFrmAjoutModSuivi saisie(window(), Creation);
    saisie.exec();
}

void TPageSuivisClient::Creer()
{
    md_.TblSuiviCli.Append();
    Saisir(1);
}

void TPageSuivisClient::Modifier()
{
    // An empty list has no row to edit, so the request is ignored.
    if (md_.TblSuiviCli.IsEmpty())
        return;
    md_.TblSuiviCli.Edit();
    Saisir(0);
}

void TPageSuivisClient::Supprimer()
{
    if (md_.TblSuiviCli.IsEmpty())
        return;
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp()
        && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de cette fiche de suivi ?")))
        return;
    md_.TblSuiviCli.Delete();
}

TPageNoteClient::TPageNoteClient(QWidget* Carte, TMdClient& Module)
    : TPageCarteClient(Carte)
    , md_(Module)
    , source_(new TSDataSource(this))
{
    setObjectName(QStringLiteral("AdvNotes"));
    source_->SetDataSet(&md_.TblSuiviNote);
    // The binder moves values between the controls and the note. It works on the source's dataset,
    // which is why the source is given TblSuiviNote first.
    liaison_ = new TFieldBinder(source_, this);
    EdDateCreation = new QLabel(this);
    EdDateCreation->setObjectName(QStringLiteral("EdDateCreation"));
    EdDateModif = new QLabel(this);
    EdDateModif->setObjectName(QStringLiteral("EdDateModif"));
    cbxRappel = new QCheckBox(QStringLiteral("Rappel"), this);
    cbxRappel->setObjectName(QStringLiteral("cbxRappel"));
    EdDateEcheance = new TDateSaisie([](const QString& Texte, const std::function<void()>& Focus) { return ControleDate(Texte, Focus); }, this);
    EdDateEcheance->setObjectName(QStringLiteral("EdDateEcheance"));
    rve = new TEditeurMentions(QStringLiteral("rveNote"), this);
    BtnImprimer = BoutonVerre(this, QStringLiteral("BtnImprimerNote"), QStringLiteral("Imprimer"), BleuRepos, BleuSurvol);
    // The clicked signal comes from the user's action and not from setChecked, so loading a note
    // into the box does not run Rappel and wipe its due date.
    connect(cbxRappel, &QCheckBox::clicked, this, &TPageNoteClient::Rappel);
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { BtnImprimerClick(); }); });
    auto* champs = new QFormLayout;
    champs->addRow(QStringLiteral("Date de création"), EdDateCreation);
    champs->addRow(QStringLiteral("Date de modification"), EdDateModif);
    champs->addRow(QStringLiteral("Date échéance *"), EdDateEcheance);
    champs->addRow(QString(), cbxRappel);
    champs->addRow(QStringLiteral("Note *"), rve);
    auto* page = new QVBoxLayout(this);
    page->addLayout(champs, 1);
    page->addWidget(BtnImprimer, 0, Qt::AlignRight);
    // EdDateEcheance is deliberately absent from these bindings: Activer fills it and Recopier
    // writes it back, because an empty text has to become a null date.
    liaison_->Bind(EdDateCreation, QStringLiteral("CLI_NOTE_DATE_CREAT"));
    liaison_->Bind(EdDateModif, QStringLiteral("CLI_NOTE_DATE_MOD"));
    liaison_->Bind(cbxRappel, QStringLiteral("CLI_NOTE_RAPPEL"));
    liaison_->Bind(rve->Editeur, QStringLiteral("CLI_COMMENTAIRE"));
}

void TPageNoteClient::Activer()
{
    TSQuery& note = md_.TblSuiviNote;
    const QString code = md_.TblClient.FieldByName(QStringLiteral("CLI_CODE")).AsString();
    // Opened only if closed. Reading again on each return to the page would lose what has been
    // typed but not yet saved.
    if (!note.Active())
        donnees::Rouvrir(note, {{"CLI_CODE", code}});
    // A note already in insert or edit state is left alone, for the same reason. From browse
    // state, a customer without a note gets a new record and one with a note has it put in edit.
    if (note.State() == dsBrowse) {
        if (note.IsEmpty()) {
            note.Append();
            RemplirNouvelleNote(note, code);
        } else
            note.Edit();
    }
    // The controls are refreshed before the due date is enabled, since that depends on the box's
    // newly loaded state.
    liaison_->Refresh();
    const TField& echeance = note.FieldByName(EcheanceNote);
    EdDateEcheance->setText(echeance.IsNull() ? QString() : echeance.AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    EdDateEcheance->setEnabled(cbxRappel->isChecked());
    // The toolbar waits for the editor to be entered, each time the page comes back.
    rve->ActiverOutils(rve->Editeur->hasFocus());
}

// Unticking the box empties the due date as well as disabling it, so the next Recopier stores null
// instead of a date without a reminder.
void TPageNoteClient::Rappel(bool Actif)
{
    EdDateEcheance->setEnabled(Actif);
    if (!Actif)
        EdDateEcheance->clear();
}

bool TPageNoteClient::Recopier()
{
    // The date is checked first: if it is refused, the binder does not run and the note's fields
    // keep their values.
    if (!EdDateEcheance->Controler() || !liaison_->UpdateRecord())
        return false;
    TField& echeance = md_.TblSuiviNote.FieldByName(EcheanceNote);
    // An empty text becomes null; a typed date is stored at midnight, as no time is entered.
    if (EdDateEcheance->text().isEmpty())
        echeance.Clear();
    else
        echeance.SetAsDateTime(QDateTime(LireDateSaisie(EdDateEcheance->text()), QTime(0, 0)));
    return true;
}

void TPageNoteClient::AvantEnregistrement()
{
    TSQuery& note = md_.TblSuiviNote;
    // Nothing is pending if the page was never activated, so there is nothing to copy or date.
    if (!Saisie(note) || !Recopier())
        return;
    // A note made only of spaces or blank lines counts as empty, but one holding just a picture
    // does not, hence the search for an image tag in the HTML.
    const bool vide = rve->Editeur->toPlainText().trimmed().isEmpty() && !rve->Editeur->toHtml().contains(QStringLiteral("<img"));
    if (note.State() == dsInsert) {
        // Activer appends a record merely because the page was opened, so an untouched one is
        // cancelled here and no blank note is created. A blank note whose reminder is ticked is
        // kept.
        if (vide && note.FieldByName(QStringLiteral("CLI_NOTE_RAPPEL")).AsString() != QStringLiteral("T"))
            note.Cancel();
        // A new note leaves here without a modification date; it already has its creation date.
        return;
    }
    // Activer puts an existing note in edit state even if the user only looks at it, so that state
    // does not prove a change. The values are compared with the old ones, and the first difference
    // among these three fields is enough to set the modification date.
    for (const char* champ : {"CLI_COMMENTAIRE", "CLI_NOTE_RAPPEL", "CLI_NOTE_DATE_ECHEANCE"}) {
        const TField& f = note.FieldByName(QString::fromLatin1(champ));
        if (f.Value() != f.OldValue()) {
            note.FieldByName(QStringLiteral("CLI_NOTE_DATE_MOD")).SetAsDateTime(MaintenantALaSeconde());
            return;
        }
    }
}

void TPageNoteClient::BtnImprimerClick()
{
    // Makes sure there is a note to print when the page has not put one in insert or edit state
    // yet.
    if (!Saisie(md_.TblSuiviNote))
        Activer();
    // Tested on the controls before anything is copied, so a reminder without a due date stops the
    // print with the note's fields untouched.
    if (cbxRappel->isChecked() && EdDateEcheance->text().trimmed().isEmpty()) {
        MessageDlgErreur(QStringLiteral("La date d'échéance est obligatoire si la case \"Rappel\" est cochée"));
        EdDateEcheance->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Brings the typed values into the dataset, from which the print table is filled. Nothing is
    // posted, so the user can print a note before saving the card.
    if (!Recopier())
        return;
    // The head office as the card shows it, its pending changes kept.
    PreparerImpressionNote(md_.CdsImpNotes, md_.TblSuiviNote, md_.TblClient.FieldByName(QStringLiteral("CLI_RAISOC")).AsString(),
        md_.TblClient.FieldByName(QStringLiteral("CIVILITE")).AsInteger(), md_.TblCliAdrSiege);
    // Called after the print table has been filled for the same customer; the other order would
    // print the previous content.
    ImprimerNote(true, md_.TblClient.FieldByName(QStringLiteral("CLI_CODE")).AsString());
}
