/*
 * Edits one customer note directly on a dataset row that the caller owns, in either the customer
 * module or the notes module. The constructor binds the widgets to the row, showEvent loads them,
 * and saving and printing both push the typed values back through the binder. The due date stays
 * outside the binder and is copied by hand in showEvent and EcrireEcheance. Leaving by accept or
 * reject ends in done, which cancels a row still in insert or edit state, so a save has to post
 * before accept.
 */
#include "FAjoutModNote.h"

#include "AnnulationSaisie.h"
#include "BoutonVerre.h"
#include "ClientOutils.h"
#include "EditeurMentions.h"
#include "ConditionsRecherche.h"
#include "FAjoutModContactClient.h"
#include "FDetailContactNote1.h"
#include "FENotes.h"
#include "MContactClient.h"
#include "FSelection.h"
#include "FieldBinder.h"
#include "Horloge.h"
#include "ImpressionEdition.h"
#include "ImpressionsSuivis.h"
#include "MBaseFactDev.h"
#include "MClient.h"
#include "MNote.h"
#include "OutilsDonnees.h"
#include "Messages.h"
#include "QrSigma.h"
#include "UClassesDates.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"
#include "VclDeriv.h"

#include <QCheckBox>
#include <QFont>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// The due date has no binding, so this column is read and written by name.
const QString Echeance = QStringLiteral("CLI_NOTE_DATE_ECHEANCE");

} // namespace

// A null Raisoc selects the notes module; an empty but non-null name still counts as the customer
// module. That choice decides which contacts query is used, so MdClient or MdNote must already
// exist. duClient_ has to stay declared before contacts_, whose initializer reads it.
TFrmAjoutModNote::TFrmAjoutModNote(QWidget* AOwner, TSQuery& Note, TVueSaisieClient*& Vue, int Creation_, const QString& Raisoc)
    : QDialog(AOwner)
    , Creation(Creation_)
    , note_(Note)
    , duClient_(!Raisoc.isNull())
    , vue_(Vue)
    , source_(new TSDataSource(this))
    , contacts_(duClient_ ? MdClient->QrContactClient : MdNote->QrContactClient)
{
    setObjectName(QStringLiteral("FrmAjoutModNote"));
    source_->SetDataSet(&note_);
    liaison_ = new TFieldBinder(source_, this);
    const auto texte = [this](const char* Nom) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(Nom));
        return l;
    };
    EdCliCode = texte("EdCliCode");
    EdCliRaisoc = texte("EdCliRaisoc");
    EdDateCreation = texte("EdDateCreation");
    EdDateModif = texte("EdDateModif");
    cbxRappel = new QCheckBox(QStringLiteral("Activer le rappel"), this);
    cbxRappel->setObjectName(QStringLiteral("cbxRappel"));
    cbxRappel->setToolTip(QStringLiteral("Cochez cette case si vous souhaitez un rappel à l'ouverture de l'application "));
    EdDateEcheance = new TDateSaisie([](const QString& Texte, const std::function<void()>& Focus) { return ControleDate(Texte, Focus); }, this);
    EdDateEcheance->setObjectName(QStringLiteral("EdDateEcheance"));
    rve = new TEditeurMentions(QStringLiteral("rve"), this);
    rve->Editeur->document()->setDefaultFont(QFont(QStringLiteral("Arial")));
    rve->Police->setCurrentFont(QFont(QStringLiteral("Arial")));
    rve->Taille->setCurrentText(QStringLiteral("11"));
    // Qt does not emit clicked from setChecked, so setting the box in code does not clear the due
    // date the way a user's untick does.
    connect(cbxRappel, &QCheckBox::clicked, this, &TFrmAjoutModNote::Rappel);

    ImgCCInactif = BoutonVerre(this, QStringLiteral("ImgCCInactif"), QStringLiteral("Liste contacts Client"), GrisRepos, GrisSurvol,
        QStringLiteral("Voir les contacts du client"));
    AdvGlowButton2 = BoutonVerre(this, QStringLiteral("AdvGlowButton2"), QStringLiteral("Ajouter contact"), GrisRepos, GrisSurvol,
        QStringLiteral("Ajouter un contact au client"));
    connect(ImgCCInactif, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { ImgCCInactifClick(); }); });
    connect(AdvGlowButton2, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { AdvGlowButton2Click(); }); });
    BtnImprimer
        = BoutonVerre(this, QStringLiteral("BtnImprimer"), QStringLiteral("Imprimer"), BleuRepos, BleuSurvol, QStringLiteral("Imprimer la  note"));
    BtnEnregistrer = BoutonVerre(
        this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol, QStringLiteral("Enregistrer votre saisie"));
    BtnAnnuler
        = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler votre saisie"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    connect(BtnImprimer, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { BtnImprimerClick(); }); });
    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmAjoutModNote::BtnEnregistrerClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFrmAjoutModNote::BtnAnnulerClick);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* client = new QHBoxLayout;
    client->addWidget(EdCliCode);
    client->addWidget(EdCliRaisoc, 1);
    auto* champs = new QFormLayout;
    champs->addRow(QStringLiteral("Client"), client);
    champs->addRow(QStringLiteral("Date de création"), EdDateCreation);
    champs->addRow(QStringLiteral("Date de modification"), EdDateModif);
    auto* contacts = new QHBoxLayout;
    contacts->addWidget(ImgCCInactif);
    contacts->addWidget(AdvGlowButton2);
    contacts->addStretch();
    champs->addRow(QString(), contacts);
    champs->addRow(QString(), cbxRappel);
    champs->addRow(QStringLiteral("Date échéance *"), EdDateEcheance);
    champs->addRow(QStringLiteral("Note *"), rve);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(new QLabel(QStringLiteral("* champs obligatoires"), this));
    boutons->addStretch();
    for (QPushButton* bouton : {BtnImprimer, BtnEnregistrer, BtnAnnuler, BtnFermer})
        boutons->addWidget(bouton);
    auto* page = new QVBoxLayout(this);
    page->addLayout(champs);
    page->addLayout(boutons);

    liaison_->Bind(EdCliCode, QStringLiteral("CLI_CODE"));
    if (duClient_)
        EdCliRaisoc->setText(Raisoc);
    else
        liaison_->Bind(EdCliRaisoc, QStringLiteral("CLI_RAISOC"));
    liaison_->Bind(EdDateCreation, QStringLiteral("CLI_NOTE_DATE_CREAT"));
    liaison_->Bind(EdDateModif, QStringLiteral("CLI_NOTE_DATE_MOD"));
    liaison_->Bind(cbxRappel, QStringLiteral("CLI_NOTE_RAPPEL"));
    liaison_->Bind(rve->Editeur, QStringLiteral("CLI_COMMENTAIRE"));
    // MontrerControle finds widgets by object name, so the window is published only once they are
    // built.
    vue_ = this;
    FrmAjoutModNote = this;
    ChargerContacts();
}

TFrmAjoutModNote::~TFrmAjoutModNote()
{
    // Each pointer is cleared only while it still names this window, so a later window that has
    // taken the slot stays registered.
    if (vue_ == this)
        vue_ = nullptr;
    if (FrmAjoutModNote == this)
        FrmAjoutModNote = nullptr;
}

void TFrmAjoutModNote::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The stamp goes into the row before Refresh so that the label shows it. It is part of the
    // pending entry, and cancelling drops it with the other changes.
    if (Creation == 0)
        note_.FieldByName(QStringLiteral("CLI_NOTE_DATE_MOD")).SetAsDateTime(MaintenantALaSeconde());
    liaison_->Refresh();
    const TField& echeance = note_.FieldByName(Echeance);
    // A null date gives an empty text instead of a formatted default; day 5 of month 3 shows as
    // 05/03 followed by the four-digit year.
    EdDateEcheance->setText(echeance.IsNull() ? QString() : echeance.AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    EdDateEcheance->setEnabled(cbxRappel->isChecked());
}

// Unticking empties the due date as well as disabling it, so EcrireEcheance then stores null.
// Ticking the box again does not bring the former date back.
void TFrmAjoutModNote::Rappel(bool Actif)
{
    EdDateEcheance->setEnabled(Actif);
    if (!Actif)
        EdDateEcheance->clear();
}

// A refused check or a failed command returns before accept, which leaves the window open and the
// typed values in place. The due date is written inside the same command as the post, so a failure
// in either one stops the save.
void TFrmAjoutModNote::BtnEnregistrerClick()
{
    if (!EdDateEcheance->Controler() || !liaison_->UpdateRecord())
        return;
    // A row in neither state has nothing to post and goes straight to the refresh.
    const bool saisie = note_.State() == dsInsert || note_.State() == dsEdit;
    const QStringList cle{QStringLiteral("CLI_CODE")};
    if (saisie
        && !ExecuterCommande(
            [this] {
                EcrireEcheance();
                Ecrire();
            },
            note_, cle))
        return;
    Refreshe(note_, cle);
    accept();
}

// sansContact_ is a copy of the query's emptiness taken at load time, and ImgCCInactifClick relies
// on it. Whatever adds a contact must call this method again, as AdvGlowButton2Click does.
void TFrmAjoutModNote::ChargerContacts()
{
    donnees::Rouvrir(contacts_, {{"CLI_CODE", note_.FieldByName(QStringLiteral("CLI_CODE")).AsString()}});
    sansContact_ = contacts_.IsEmpty();
}

void TFrmAjoutModNote::ImgCCInactifClick()
{
    if (sansContact_) {
        MessageDlgInfo(QStringLiteral("Aucun contact pour ce client"));
        return;
    }
    TFrmDetailContactNote1 fenetre(contacts_);
    fenetre.exec();
}

void TFrmAjoutModNote::AdvGlowButton2Click()
{
    const QString code = note_.FieldByName(QStringLiteral("CLI_CODE")).AsString();
    {
        // The contacts list keeps its own module once this one is gone.
        const QScopedValueRollback liste(MDContactClient);
        // Declared after the rollback, the temporary module is destroyed first, and only then is
        // the global pointer put back.
        TMDContactClient module(this);
        TConditionsRecherche conditions;
        // The search opens the table on the note's customer, since Append needs an open dataset;
        // the new row then receives the same code.
        conditions.Contient(QStringLiteral("K.CLI_CODE"), QStringLiteral("CODE"), code, true);
        module.Rechercher(conditions);
        module.TblContactCli.Append();
        module.TblContactCli.FieldByName(QStringLiteral("CLI_CODE")).SetAsString(code);
        CreerFicheSelect(FrmAjoutModContactClient);
    }
    // The contact was entered through another module's query, so contacts_ must be reopened to see
    // it.
    ChargerContacts();
}

// The row must be in insert or edit state. The time is set to midnight so that the column holds a
// plain day, and an empty text stores null. Both callers run Controler first, so the text read
// here has passed the date check.
void TFrmAjoutModNote::EcrireEcheance()
{
    TField& echeance = note_.FieldByName(Echeance);
    if (EdDateEcheance->text().isEmpty())
        echeance.Clear();
    else
        echeance.SetAsDateTime(QDateTime(LireDateSaisie(EdDateEcheance->text()), QTime(0, 0)));
}

// The values are put into the row but not posted, so the print shows unsaved text and Annuler can
// still discard it. Each false return comes before the print table is touched.
bool TFrmAjoutModNote::PreparerImpression()
{
    // The text is trimmed first, so a date made only of spaces counts as missing.
    if (cbxRappel->isChecked() && EdDateEcheance->text().trimmed().isEmpty()) {
        MessageDlgErreur(QStringLiteral("La date d'échéance est obligatoire si la case \"Rappel\" est cochée"));
        FocusControle(EdDateEcheance);
        return false;
    }
    if (!EdDateEcheance->Controler() || !liaison_->UpdateRecord())
        return false;
    EcrireEcheance();
    const QString code = note_.FieldByName(QStringLiteral("CLI_CODE")).AsString();
    // The civility is read from the customer row in one module and from the note row in the other.
    // In both cases the address query is reopened first, so that the address belongs to the note's
    // customer.
    if (duClient_) {
        donnees::Rouvrir(MdClient->TblCliAdrSiege, {{"CLI_CODE", code}});
        PreparerImpressionNote(MdClient->CdsImpNotes, note_, EdCliRaisoc->text(),
            MdClient->TblClient.FieldByName(QStringLiteral("CIVILITE")).AsInteger(), MdClient->TblCliAdrSiege);
    } else {
        donnees::Rouvrir(MdNote->TblCliAdr, {{"CLI_CODE", code}});
        PreparerImpressionNote(
            MdNote->CdsImpNotes, note_, EdCliRaisoc->text(), note_.FieldByName(QStringLiteral("CIVILITE")).AsInteger(), MdNote->TblCliAdr);
    }
    return true;
}

void TFrmAjoutModNote::BtnImprimerClick()
{
    if (PreparerImpression())
        ImprimerNote(duClient_, note_.FieldByName(QStringLiteral("CLI_CODE")).AsString());
}

// The print table must be filled beforehand, as PreparerImpression does. The report is built
// inside the callback because it needs the black-and-white choice, and it lives only while Sortir
// runs. The period bounds are passed empty.
void ImprimerNote(bool FromClient, const QString& Code)
{
    ImprimerEditionPeriode(FromClient ? QStringLiteral("NO") : QStringLiteral("NO2"), Code, {}, {},
        [FromClient](bool NoirEtBlanc, const std::function<void(TQuickRep&)>& Sortir) {
            TFrmENotes edition(FromClient, NoirEtBlanc);
            Sortir(edition.QrENotes);
        });
}

void TFrmAjoutModNote::Ecrire()
{
    if (!duClient_) {
        note_.Post();
        return;
    }
    // The customer module would only mark the customer changed: the note is written here.
    {
        // The rollback puts the handler back at the end of the block, even if Post throws, so it
        // is in place again before ValiderOuEchouer runs.
        const QScopedValueRollback detache(note_.AfterPost);
        note_.AfterPost = nullptr;
        note_.Post();
    }
    ValiderOuEchouer(MdBaseFactDev->VaDovuzADO, {&note_});
}

// Annuler and Escape ask for confirmation, whereas Fermer reaches reject without a question.
void TFrmAjoutModNote::BtnAnnulerClick()
{
    if (!AnnulationConfirmee())
        return;
    reject();
}

// The row is settled before QDialog::done hides the window and emits its signals, so their
// receivers no longer find it in entry.
void TFrmAjoutModNote::done(int Resultat)
{
    // However the window is left, a note still being entered is given up.
    if (note_.State() == dsInsert || note_.State() == dsEdit)
        Annuler({&note_});
    QDialog::done(Resultat);
}

void TFrmAjoutModNote::keyPressEvent(QKeyEvent* event)
{
    // QDialog would turn Escape into a plain reject; catching it first brings in the confirmation.
    if (event->key() == Qt::Key_Escape) {
        BtnAnnulerClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The page is ignored, and the control is searched by the object names set in the constructor.
// Renaming one of them breaks this lookup without an error, since an unknown name does nothing.
void TFrmAjoutModNote::MontrerControle(const QString&, const QString& Controle)
{
    if (auto* w = findChild<QWidget*>(Controle))
        FocusControle(w);
}
