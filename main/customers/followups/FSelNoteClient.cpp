/*
 * Lets the user print the notes of all customers or of those ticked in a list. AfficherSelection
 * adapts the window to the choice and ChargerClients fills the list; BtnValiderClick empties the
 * print table CdsImpSelNote and has AjouterNote copy the wanted notes into it, each with its
 * customer's address. The report TFrmESelNote then reads that table, so it has to be complete
 * before printing is launched.
 */
#include "FSelNoteClient.h"

#include "BoutonVerre.h"
#include "ClientDataSet.h"
#include "DeclarationModule.h"
#include "FESelNote.h"
#include "ImpressionEdition.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UStdCom1Fiche.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Shared by the query on all the notes and the one on a single customer, so that AjouterNote can
// read a row of either. Both queries must keep the aliases N and C.
const QString ColonnesNote
    = QStringLiteral("N.CLI_CODE, C.CLI_RAISOC, C.CIVILITE, N.STATUS, N.PRIORITE, N.CLI_COMMENTAIRE, N.CLI_NOTE_RAPPEL, N.CLI_NOTE_DATE_ECHEANCE, "
                     "N.CLI_NOTE_DATE_CREAT, N.CLI_NOTE_DATE_MOD");

} // namespace

TFrmSelNoteClient::TFrmSelNoteClient(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSelNoteClient"));
    setWindowTitle(QStringLiteral("Sélectionner les notes clients à imprimer"));
    // The order by code carries through to the list and the print table, and so to the order of
    // the printed groups.
    DeclarerLecture(TblSuiviNote, QStringLiteral("TblSuiviNote"),
        QStringLiteral("SELECT ") + ColonnesNote + QStringLiteral(" FROM CLI_NOTES N JOIN CLIENT C ON C.CLI_CODE = N.CLI_CODE ORDER BY N.CLI_CODE"));
    // At most one row comes back, so a customer with several addresses still gives a single print
    // row.
    DeclarerLecture(TblClientAdr, QStringLiteral("TblClientAdr"), QStringLiteral("SELECT FIRST 1 * FROM CLI_ADR WHERE CLI_CODE = :CLI_CODE"));
    DeclarerLecture(TblRechNote, QStringLiteral("TblRechNote"),
        QStringLiteral("SELECT ") + ColonnesNote
            + QStringLiteral(" FROM CLI_NOTES N JOIN CLIENT C ON C.CLI_CODE = N.CLI_CODE WHERE N.CLI_CODE = :CLI_CODE"));

    auto* entete = new QLabel(QStringLiteral("Sélectionner <B>la</B> ou <B>les notes client</B> à imprimer <p align=\"center\"></p>"), this);
    PnlSelection = new QFrame(this);
    PnlSelection->setObjectName(QStringLiteral("PnlSelection"));
    RGSelectionClient = new QButtonGroup(this);
    auto* choix = new QVBoxLayout(PnlSelection);
    choix->addWidget(new QLabel(QStringLiteral("Sélection Clients"), PnlSelection));
    const char* libelles[] = {"Tous les clients", "Sélectionner les clients"};
    for (int i = 0; i < 2; ++i) {
        auto* bouton = new QRadioButton(QString::fromUtf8(libelles[i]), PnlSelection);
        bouton->setObjectName(QStringLiteral("RGSelectionClient") + QString::number(i));
        // The ids carry the meaning of the choice: 0 takes all the notes, 1 the ticked ones.
        // AfficherSelection and BtnValiderClick test them.
        RGSelectionClient->addButton(bouton, i);
        choix->addWidget(bouton);
    }
    RGSelectionClient->button(0)->setChecked(true);
    LstClient = new QTreeWidget(PnlSelection);
    LstClient->setObjectName(QStringLiteral("LstClient"));
    LstClient->setHeaderLabels({QStringLiteral("Code Client"), QStringLiteral("Raison Sociale")});
    LstClient->setRootIsDecorated(false);
    LstClient->setSelectionBehavior(QAbstractItemView::SelectRows);
    LstClient->setEditTriggers(QAbstractItemView::NoEditTriggers);
    choix->addWidget(LstClient, 1);
    BtnValider = BoutonVerre(
        this, QStringLiteral("BtnValider"), QStringLiteral("Valider"), RougeRepos, RougeSurvol, QStringLiteral("Valider votre sélection"));
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler"));
    // idClicked is emitted when the user clicks and not by setChecked, which is why showEvent
    // calls AfficherSelection itself.
    connect(RGSelectionClient, &QButtonGroup::idClicked, this, [this] { ExecuterCommande([this] { AfficherSelection(); }); });
    connect(BtnValider, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { BtnValiderClick(); }); });
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnValider);
    boutons->addWidget(BtnAnnuler);
    auto* page = new QVBoxLayout(this);
    page->addWidget(entete);
    page->addWidget(PnlSelection, 1);
    page->addLayout(boutons);
    FrmSelNoteClient = this;
}

TFrmSelNoteClient::~TFrmSelNoteClient()
{
    // Another instance may have taken over the global since; its pointer must survive this
    // destruction.
    if (FrmSelNoteClient == this)
        FrmSelNoteClient = nullptr;
}

void TFrmSelNoteClient::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The compact layout is set before AfficherSelection, which opens its query first and would
    // not reach its own sizing if that failed.
    PnlSelection->setFixedHeight(150);
    LstClient->hide();
    resize(width(), 350);
    ExecuterCommande([this] { AfficherSelection(); });
}

void TFrmSelNoteClient::AfficherSelection()
{
    // Reopened at each change of choice, so the list is built from the notes as they are then.
    donnees::Rouvrir(TblSuiviNote);
    const bool choisis = RGSelectionClient->checkedId() == 1;
    LstClient->setVisible(choisis);
    LstClient->setEnabled(choisis);
    // The panel and the window grow by the same 155, from 150 to 305 and from 350 to 505, which
    // leaves the room for the heading and the buttons unchanged.
    PnlSelection->setFixedHeight(choisis ? 305 : 150);
    resize(width(), choisis ? 505 : 350);
    if (choisis)
        ChargerClients();
}

void TFrmSelNoteClient::ChargerClients()
{
    // Emptied first, since the list is loaded again each time this choice is shown; ticks made
    // before are lost with the old rows.
    LstClient->clear();
    for (TblSuiviNote.First(); !TblSuiviNote.Eof(); TblSuiviNote.Next()) {
        auto* ligne = new QTreeWidgetItem(LstClient,
            {TblSuiviNote.FieldByName(QStringLiteral("CLI_CODE")).AsString(), TblSuiviNote.FieldByName(QStringLiteral("CLI_RAISOC")).AsString()});
        // Qt draws a check box only on an item that has been given a check state, so even the
        // unticked state has to be set.
        ligne->setCheckState(0, Qt::Unchecked);
    }
}

// Copies the current row of Note, with its customer's address, into a new row of the print table.
// Note can be either notes query, since both return the same columns; its cursor is not moved,
// which lets BtnValiderClick call this inside its loop.
void TFrmSelNoteClient::AjouterNote(const TDataSet& Note)
{
    const QString code = Note.FieldByName(QStringLiteral("CLI_CODE")).AsString();
    donnees::Rouvrir(TblClientAdr, {{"CLI_CODE", code}});
    TClientDataSet& table = MdBaseFactDev->CdsImpSelNote;
    table.Append();
    table.FieldByName(QStringLiteral("CLI_CODE")).SetAsString(code);
    table.FieldByName(QStringLiteral("RAISOC")).SetAsString(Note.FieldByName(QStringLiteral("CLI_RAISOC")).AsString());
    // The number is stored as text in the print table: 2 becomes "2".
    table.FieldByName(QStringLiteral("CLI_CIVILITE")).SetAsString(QString::number(Note.FieldByName(QStringLiteral("CIVILITE")).AsInteger()));
    // These fields have the same names on both sides and are copied as values, so the dates do not
    // pass through text.
    for (const char* champ : {"CLI_COMMENTAIRE", "CLI_NOTE_RAPPEL", "CLI_NOTE_DATE_ECHEANCE", "CLI_NOTE_DATE_CREAT", "CLI_NOTE_DATE_MOD"})
        table.FieldByName(QString::fromLatin1(champ)).SetValue(Note.FieldByName(QString::fromLatin1(champ)).Value());
    // A customer without an address row gets empty strings, and its note is printed all the same.
    for (const char* champ : {"CLI_ADR1", "CLI_ADR2", "CLI_LIEU_DIT", "CLI_BP", "CLI_CP", "CLI_VILLE", "CLI_PAYS"})
        table.FieldByName(QString::fromLatin1(champ))
            .SetAsString(TblClientAdr.IsEmpty() ? QString() : TblClientAdr.FieldByName(QString::fromLatin1(champ)).AsString());
    table.Post();
}

void TFrmSelNoteClient::BtnValiderClick()
{
    TClientDataSet& table = MdBaseFactDev->CdsImpSelNote;
    // Without this the notes of an earlier selection would be printed again along with the new
    // ones.
    donnees::ViderOuCreer(table);
    if (RGSelectionClient->checkedId() == 0) {
        // Read again rather than taken from the opening of the window, so notes added or changed
        // since then are printed as they stand.
        donnees::Rouvrir(TblSuiviNote);
        for (TblSuiviNote.First(); !TblSuiviNote.Eof(); TblSuiviNote.Next())
            AjouterNote(TblSuiviNote);
    } else {
        for (int i = 0; i < LstClient->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* ligne = LstClient->topLevelItem(i);
            if (ligne->checkState(0) != Qt::Checked)
                continue;
            // The list holds just the code and the name, so the full note is read here by its
            // code, taken from column 0. A note deleted since the list was loaded returns no row
            // and is passed over.
            donnees::Rouvrir(TblRechNote, {{"CLI_CODE", ligne->text(0)}});
            if (!TblRechNote.IsEmpty())
                AjouterNote(TblRechNote);
        }
    }
    // Covers both choices, for instance no notes at all or no ticked row. The dialog stays open so
    // that the selection can be changed.
    if (table.IsEmpty()) {
        MessageDlgErreur(QStringLiteral("Aucune note client ne correspond à votre sélection"));
        return;
    }
    // The report is built inside the callback, once the colour mode is known, and is destroyed
    // when the callback ends, so Sortir must be done with QRFactDev when it returns.
    ImprimerEditionPeriode(QStringLiteral("N2"), QString(), {}, {}, [](bool NoirEtBlanc, const std::function<void(TQuickRep&)>& Sortir) {
        TFrmESelNote edition(NoirEtBlanc);
        Sortir(edition.QRFactDev);
    });
}
