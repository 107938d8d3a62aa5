/*
 * Lists customer notes with a search by code and name, and lets the user create, modify, delete
 * and print them. The window creates its own notes module, whose dataset feeds the grid of the
 * base class, and the entry dialog works directly on that dataset. Creer and Modifier first put
 * the dataset in insert or edit state, then hand over to Saisir. After a search or a change of
 * rows, the buttons are updated to match what is left in the list.
 */
#include "FNote.h"

#include "FAjoutModNote.h"
#include "BoutonVerre.h"
#include "FSelClient.h"
#include "FSelNoteClient.h"
#include "UStdCom1Fiche.h"
#include "Messages.h"
#include "Grille.h"
#include "MNote.h"
#include "Navigation.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The join already opens the Where clause, so conditions put in place of %s have to continue it
// with And.
const QString RequeteToutesNotes
    = QStringLiteral(" Select N.*, C.CLI_RAISOC , C.CIVILITE  From CLI_NOTES N, CLIENT C  Where N.CLI_CODE = C.CLI_CODE  %s ");

void AfficherNotes(const QString& Requete)
{
    TFrmNote notes(nullptr, Requete);
    notes.exec();
}

TFrmNote::TFrmNote(QWidget* AOwner, const QString& Requete)
    : TFrmListeReference(QStringLiteral("FrmNote"), QStringLiteral("Liste des notes clients"), &(new TMdNote(Requete))->TblSuiviNote,
        {QStringLiteral("CLI_CODE"), QStringLiteral("CLI_RAISOC"), QStringLiteral("CLI_NOTE_DATE_CREAT"), QStringLiteral("CLI_NOTE_DATE_MOD"),
            QStringLiteral("CLI_NOTE_RAPPEL"), QStringLiteral("CLI_NOTE_DATE_ECHEANCE")},
        {QStringLiteral("Code Client"), QStringLiteral("Raison Sociale"), QStringLiteral("Création le..."),
            QStringLiteral("Dernière Modification le..."), QStringLiteral("Rappel"), QStringLiteral("Date rappel")},
        AOwner)
    , Module(MdNote)
{
    // Gives the module to the window, so Qt deletes it along with the window's other children.
    Module->setParent(this);
    DbgListe->setObjectName(QStringLiteral("DbgClient"));
    EdRechClient = new QLineEdit(this);
    EdRechClient->setObjectName(QStringLiteral("EdRechClient"));
    EdRechClient->setMaxLength(7);
    EdRechClient->setToolTip(QStringLiteral("Saisir le code ou une partie du code client recherché"));
    EdRechRaisoc = new QLineEdit(this);
    EdRechRaisoc->setObjectName(QStringLiteral("EdRechRaisoc"));
    EdRechRaisoc->setMaxLength(60);
    EdRechRaisoc->setToolTip(QStringLiteral("Saisir la raison sociale ou une partie de celle recherchée"));
    auto* recherche = new QHBoxLayout;
    recherche->addWidget(new QLabel(QStringLiteral("Code Client"), this));
    recherche->addWidget(EdRechClient);
    recherche->addWidget(new QLabel(QStringLiteral("Raison Sociale"), this));
    recherche->addWidget(EdRechRaisoc, 1);
    BtnImprimer = BoutonVerre(this, QStringLiteral("BtnImprimer"), QStringLiteral("Imprimer"), BleuRepos, BleuSurvol,
        QStringLiteral("Imprimer le document sélectionné dans le tableau"));
    // Opens the dialog that selects the notes to print; the row current in the grid is not passed
    // to it.
    connect(BtnImprimer, &QPushButton::clicked, this, [] { ExecuterCommande([] { CreerFicheSelect(FrmSelNoteClient); }); });
    recherche->addWidget(BtnImprimer);
    Entete->addLayout(recherche);
    // Both fields lead to the same search, which reads the two texts again, so the conditions are
    // combined whichever field changed.
    for (QLineEdit* edit : {EdRechClient, EdRechRaisoc})
        connect(edit, &QLineEdit::textChanged, this, &TFrmNote::Rechercher);
    FrmNote = this;
}

TFrmNote::~TFrmNote()
{
    // Clears the global only if it still points to this window, leaving a later window's pointer
    // alone.
    if (FrmNote == this)
        FrmNote = nullptr;
}

void TFrmNote::showEvent(QShowEvent* event)
{
    TFrmListeReference::showEvent(event);
    // Runs a first search with the fields as they stand, which also brings the buttons and the
    // navigation in line with the rows.
    Rechercher();
}

void TFrmNote::Rechercher()
{
    Module->Rechercher(EdRechClient->text(), EdRechRaisoc->text());
    MajBoutonsActions();
    Navigation->MajNavigation();
}

void TFrmNote::MajBoutonsActions()
{
    // Active is tested first, so a closed dataset is never asked whether it is empty and counts as
    // having no rows.
    const bool lignes = Module->TblSuiviNote.Active() && !Module->TblSuiviNote.IsEmpty();
    for (QPushButton* bouton : {BtnModifier, BtnSupprimer, BtnImprimer})
        bouton->setEnabled(lignes);
    for (QAction* action : {ActModifier, ActSupprimer})
        action->setEnabled(lignes);
}

// Creation is 1 for a row just appended and 0 for one being edited; the caller has to put the
// dataset in the matching state first. The buttons are updated afterwards because the entry may
// have changed whether the list has rows.
void TFrmNote::Saisir(int Creation)
{
    TFrmAjoutModNote saisie(this, Module->TblSuiviNote, Module->VueSaisie, Creation);
    saisie.exec();
    MajBoutonsActions();
}

void TFrmNote::Creer()
{
    QString code, nom;
    if (!SelectClient(code, nom))
        return;
    // Keeps to one note per customer. The check comes before Append, so a refusal leaves the
    // dataset untouched.
    if (Module->NoteExiste(code)) {
        MessageDlgErreur(QStringLiteral("Une note existe déjà pour ce client, vous ne pouvez pas en créer une nouvelle"));
        return;
    }
    TSQuery& note = Module->TblSuiviNote;
    note.Append();
    RemplirNouvelleNote(note, code);
    // RemplirNouvelleNote receives the code alone, and the name is a column the query takes from
    // CLIENT, so the name picked is set here for the new row.
    note.FieldByName(QStringLiteral("CLI_RAISOC")).SetAsString(nom);
    Saisir(1);
}

void TFrmNote::Modifier()
{
    // Tests again for itself, so the method does not depend on the button having been disabled.
    if (Module->TblSuiviNote.IsEmpty())
        return;
    Module->TblSuiviNote.Edit();
    Saisir(0);
}

void TFrmNote::Supprimer()
{
    if (Module->TblSuiviNote.IsEmpty())
        return;
    // Deletes the current row at once; removing the last one then disables the actions that need a
    // row.
    Module->TblSuiviNote.Delete();
    MajBoutonsActions();
}
