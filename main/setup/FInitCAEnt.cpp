/*
 * A list window and an entry window work on the same INIT_CA query of one data module. The list
 * puts the query into insert or edit state, then runs the entry window modally through Saisir. The
 * entry window reaches the module through MdInitCAEnt, and either posts the row or cancels it
 * before it closes. The list therefore never has to settle a pending row itself, and only
 * refreshes its navigation and buttons afterwards.
 */
#include "FInitCAEnt.h"

#include "BoutonVerre.h"
#include "FListeSelection.h"
#include "FieldBinder.h"
#include "InitCA.h"
#include "MInitCAEnt.h"
#include "Messages.h"
#include "Navigation.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The two columns that identify a row: they are the columns of the list, and are also handed over
// when posting and when refreshing after a deletion.
const QStringList Cles{QStringLiteral("ANNEE"), QStringLiteral("ENTITE_RAISOC")};

} // namespace

// The module is created in the delegating call because the base class needs the address of its
// query, before any member of this class could be initialised.
TFrmInitCAEnt::TFrmInitCAEnt(TFiguresInit Figures, QWidget* parent)
    : TFrmInitCAEnt(Figures, new TMdInitCAEnt, parent)
{
}

TFrmInitCAEnt::TFrmInitCAEnt(TFiguresInit Figures, TMdInitCAEnt* Module, QWidget* parent)
    : TFrmListeReference(QLatin1String(Figures == TFiguresInit::Recettes ? "FrmInitCAEnt" : "FrmInitCADepEnt"),
        Figures == TFiguresInit::Recettes ? QStringLiteral("Initialisation C.A.") : QStringLiteral("Initialisation dépenses"), &Module->QrInitCA,
        Cles, {QStringLiteral("Année"), QStringLiteral("Entité")}, parent)
    , md_(Module)
    , figures_(Figures)
{
    // The module existed before the window; from here on it belongs to it and is destroyed with
    // it.
    md_->setParent(this);
    setAttribute(Qt::WA_DeleteOnClose);
    MajCANecessaire = false;
    BtnFermer->setToolTip(QStringLiteral("Fermer la fenêtre"));
    md_->QrInitCA.AfterScroll = [this](TDataSet&) { MajBoutonsActions(); };
    // Giving up an insert can leave the list empty, so the buttons are worked out again after a
    // cancel as well as after a scroll.
    md_->QrInitCA.AfterCancel = [this](TDataSet&) { MajBoutonsActions(); };
}

void TFrmInitCAEnt::showEvent(QShowEvent* event)
{
    TFrmListeReference::showEvent(event);
    if (md_->QrInitCA.Active())
        return;
    md_->Ouvrir();
    Navigation->MajNavigation();
    MajBoutonsActions();
}

void TFrmInitCAEnt::MajBoutonsActions()
{
    // The active test comes first, so that a query not yet opened is never asked whether it is
    // empty.
    const bool rempli = md_->QrInitCA.Active() && !md_->QrInitCA.IsEmpty();
    BtnModifier->setEnabled(rempli);
    BtnSupprimer->setEnabled(rempli);
}

void TFrmInitCAEnt::Creer()
{
    md_->QrInitCA.Append();
    Saisir(true);
}

void TFrmInitCAEnt::Modifier()
{
    if (md_->QrInitCA.IsEmpty())
        return;
    md_->QrInitCA.Edit();
    Saisir(false);
}

// The caller must already have put the query into insert or edit state. The result of exec isn't
// needed, since the entry window has posted or cancelled the row by the time it returns.
void TFrmInitCAEnt::Saisir(bool Creation)
{
    TFrmAjoutModInitCAEnt saisie(figures_, Creation ? 1 : 0, this);
    saisie.exec();
    Navigation->MajNavigation();
    MajBoutonsActions();
}

void TFrmInitCAEnt::Supprimer()
{
    TSQuery& q = md_->QrInitCA;
    if (q.IsEmpty())
        return;
    // The question is asked only when the general settings are loaded and their option is on;
    // otherwise the row is deleted at once.
    if (ParamGeneraux != nullptr && ParamGeneraux->WOpeConfSupp()
        && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression des données pour cette année et cette entité ?")))
        return;
    q.Delete();
    Refreshe(q, Cles);
    MajBoutonsActions();
}

TFrmAjoutModInitCAEnt::TFrmAjoutModInitCAEnt(TFiguresInit Figures, int Creation, QWidget* parent)
    : QDialog(parent)
    , figures_(Figures)
    , creation_(Creation == 1)
    , binder_(new TFieldBinder(&MdInitCAEnt->DsInitCA, this))
{
    // Saisir builds this class for both kinds of figures, so the name and the title come from
    // Figures and not from a derived class.
    const bool recettes = Figures == TFiguresInit::Recettes;
    setObjectName(QLatin1String(recettes ? "FrmAjoutModInitCAEnt" : "FrmAjoutModInitCADepEnt"));
    setWindowTitle(recettes ? QStringLiteral("Initilisation C.A.") : QStringLiteral("Initialisation dépenses C.A."));
    auto* colonne = new QVBoxLayout(this);
    auto* entete = new QFormLayout;
    LblAnnee = new QLabel(this);
    LblAnnee->setObjectName(QStringLiteral("LblAnnee"));
    entete->addRow(QStringLiteral("Année"), LblAnnee);
    auto* ligne = new QHBoxLayout;
    EdAideEntite = new QLineEdit(this);
    EdAideEntite->setObjectName(QStringLiteral("EdAideEntite"));
    EdAideEntite->setMaxLength(64);
    binder_->Bind(EdAideEntite, QStringLiteral("ENTITE_RAISOC"));
    ligne->addWidget(EdAideEntite);
    BtnAideEntite
        = BoutonVerre(this, QStringLiteral("BtnAideEntite"), QStringLiteral("..."), GrisRepos, GrisSurvol, QStringLiteral("Rechercher une entité"));
    ligne->addWidget(BtnAideEntite);
    entete->addRow(QStringLiteral("Entité"), ligne);
    colonne->addLayout(entete);
    Grille = GrilleInitCA(Figures, *binder_, this);
    colonne->addWidget(Grille);
    colonne->addLayout(BoutonsInitCA(this, BtnEnregistrer, BtnAnnuler, BtnFermer));
    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmAjoutModInitCAEnt::Enregistrer);
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFrmAjoutModInitCAEnt::Abandonner);
    // The slot is virtual, so the override below runs and cancels the pending row, without the
    // question that BtnAnnuler asks first.
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnAideEntite, &QPushButton::clicked, this, &TFrmAjoutModInitCAEnt::ChoisirEntite);
    MdInitCAEnt->FocusEntite = [this] {
        // In modification the field is disabled, and the focus then stays where it is.
        if (EdAideEntite->isEnabled())
            EdAideEntite->setFocus(Qt::OtherFocusReason);
    };
}

void TFrmAjoutModInitCAEnt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The entity is part of what identifies the row, so it can be entered in creation only.
    EdAideEntite->setEnabled(creation_);
    BtnAideEntite->setEnabled(creation_);
    const TSQuery& q = MdInitCAEnt->QrInitCA;
    LblAnnee->setText(q.FieldByName(QStringLiteral("ANNEE")).AsString());
    TSaisieCA saisie;
    // Expenses, and a turnover with no company loaded, keep 1 as the first VAT month. With a
    // company, SaisieCA replaces the whole structure, this value included.
    saisie.PremierMoisTVA = 1;
    if (figures_ == TFiguresInit::Recettes && Entreprise != nullptr)
        saisie = SaisieCA(Entreprise->WActivite(), Entreprise->WAssujettiTVA(), Entreprise->WDateAssujettiTVA().date(), MdInitCAEnt->Annee);
    ActiverGrilleInitCA(*Grille, figures_, saisie);
    binder_->Refresh();
}

void TFrmAjoutModInitCAEnt::ChoisirEntite()
{
    TSQuery& q = MdInitCAEnt->QrInitCA;
    // A field can be written only in insert or edit state; a pending insert is left as it is.
    if (q.State() == dsBrowse)
        q.Edit();
    const auto picker = std::make_unique<TFrmListeSelection>(QStringLiteral("FrmSelEntite"), QStringLiteral("Sélectionner une entité"),
        QStringLiteral("Select ENTITE_RAISOC From ENTITE Order By ENTITE_RAISOC"),
        std::vector<TColonneListe>{{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Entité"), 400}});
    // Leaving the picker without a choice still writes the field: it receives WEntRaisoc of the
    // company, or an empty text when no company is loaded.
    const QString nom = picker->exec() == QDialog::Accepted ? picker->QrSelect->FieldByName(QStringLiteral("ENTITE_RAISOC")).AsString()
                                                            : (Entreprise != nullptr ? Entreprise->WEntRaisoc() : QString());
    q.FieldByName(QStringLiteral("ENTITE_RAISOC")).SetAsString(nom);
    // The name was set on the row and not in the edit, so the bound controls are reloaded to show
    // it.
    binder_->Refresh();
}

void TFrmAjoutModInitCAEnt::Enregistrer()
{
    if (!binder_->UpdateRecord())
        return;
    // Set before Post, so that the module already has the right value while the row is being
    // posted. If the command fails, the window stays open on the entry.
    MdInitCAEnt->Creation = creation_;
    if (ExecuterCommande([] { MdInitCAEnt->QrInitCA.Post(); }, MdInitCAEnt->QrInitCA, Cles))
        accept();
}

void TFrmAjoutModInitCAEnt::Abandonner()
{
    if (ConfirmerAnnulationInitCA())
        reject();
}

void TFrmAjoutModInitCAEnt::reject()
{
    TSQuery& q = MdInitCAEnt->QrInitCA;
    // Only a row still in entry is cancelled; in browse state there is nothing to undo.
    if (q.State() == dsEdit || q.State() == dsInsert)
        Annuler({&q});
    MdInitCAEnt->FocusEntite = nullptr;
    QDialog::reject();
}
