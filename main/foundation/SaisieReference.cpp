/*
 * Builds an entry form over the current row of a module's query and sees that the row is either
 * posted or reverted. The constructor prepares an empty grid, which a subclass fills through
 * Entree, Ligne and PanneauAutreEntite; these share one row counter, so rows appear in the order
 * of the calls. Saving writes the typed values to the row, posts it, reads the list again and
 * accepts. Every close that goes through QDialog's accept or reject ends in done, which reverts a
 * row still being entered.
 */
#include "SaisieReference.h"

#include "BoutonVerre.h"
#include "DonneesReference.h"
#include "FieldBinder.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Module must not be null and must outlive the dialog, since the destructor still reads it.
TSaisieReference::TSaisieReference(
    const QString& Nom, const QString& Titre, TDonneesReference* Module_, const QStringList& Cles, int Creation_, QWidget* parent)
    : QDialog(parent)
    , Creation(Creation_)
    , Module(Module_)
    , cles_(Cles)
{
    setObjectName(Nom);
    setWindowTitle(Titre);
    Binder = new TFieldBinder(&Module->Source, this);
    Entrees = new QGridLayout;
    BtnEnregistrer = BoutonVerre(
        this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol, QStringLiteral("Enregistrer votre saisie"));
    BtnAnnuler
        = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler votre saisie"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    connect(BtnEnregistrer, &QPushButton::clicked, this, &TSaisieReference::BtnEnregistrerClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &TSaisieReference::BtnAnnulerClick);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(&Module->Source, &TDataSource::StateChange, this, &TSaisieReference::MajBoutons);
    Module->Vue = this;

    auto* note = new QLabel(QStringLiteral("* Champs obligatoires"), this);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(note);
    boutons->addStretch();
    for (QPushButton* b : {BtnEnregistrer, BtnAnnuler, BtnFermer})
        boutons->addWidget(b);
    // The entries scroll on a low screen, the buttons stay in view.
    auto* corps = new QWidget;
    corps->setLayout(Entrees);
    auto* page = new QVBoxLayout(this);
    page->addWidget(CorpsDefilant(corps, this), 1);
    page->addLayout(boutons);
    // StateChange reports only later changes, and the opener has already put the row in insert or
    // edit state, so the buttons are set once here.
    MajBoutons();
}

// A window that was explicitly resized before, by its opener for instance, carries WA_Resized and
// keeps that size.
void TSaisieReference::setVisible(bool Visible)
{
    // The subclass's entries are all there by now: the whole of them, within the screen.
    if (Visible && !testAttribute(Qt::WA_Resized))
        TaillerFenetre(*this, sizeHint());
    QDialog::setVisible(Visible);
}

TSaisieReference::~TSaisieReference()
{
    // Another dialog may have registered itself on the same module since; its registration must
    // survive this destruction.
    if (Module->Vue == this)
        Module->Vue = nullptr;
}

// Handles line edits and check boxes; another kind of widget gets its name and tooltip but neither
// a binding nor a row. A Longueur of 0 leaves the edit's own limit. A check box carries its label
// itself, so it takes column 1 and leaves column 0 empty.
QWidget* TSaisieReference::Entree(
    QWidget* Controle, const QString& Nom, const QString& Libelle, const QString& Champ, int Longueur, const QString& Bulle)
{
    Controle->setObjectName(Nom);
    Controle->setToolTip(Bulle);
    if (auto* edit = qobject_cast<QLineEdit*>(Controle)) {
        if (Longueur > 0)
            edit->setMaxLength(Longueur);
        Binder->Bind(edit, Champ);
        Ligne(Libelle, edit);
    } else if (auto* box = qobject_cast<QCheckBox*>(Controle)) {
        box->setText(Libelle);
        Binder->Bind(box, Champ);
        Entrees->addWidget(box, lignes_++, 1);
    }
    return Controle;
}

void TSaisieReference::Ligne(QWidget* Controle)
{
    Entrees->addWidget(Controle, lignes_++, 0, 1, 2);
}

void TSaisieReference::Ligne(const QString& Libelle, QWidget* Controle)
{
    // The label does not advance the counter, the control does: with lignes_ at 3, both land on
    // row 3 and the next call starts at 4.
    Entrees->addWidget(new QLabel(Libelle, this), lignes_, 0);
    Entrees->addWidget(Controle, lignes_++, 1);
}

void TSaisieReference::Ligne(const QString& Libelle, QLayout* Controles)
{
    Entrees->addWidget(new QLabel(Libelle, this), lignes_, 0);
    Entrees->addLayout(Controles, lignes_++, 1);
}

// The three references are filled for the caller. Only the entity's name is bound to a column
// here; the check box and the button get no binding and no connection.
QWidget* TSaisieReference::PanneauAutreEntite(QCheckBox*& CbxEntite, QLineEdit*& EdAideEntite, QPushButton*& BtnAideEntite)
{
    auto* panneau = new QWidget(this);
    panneau->setObjectName(QStringLiteral("PnlEntite"));
    CbxEntite = new QCheckBox(QStringLiteral("Autre Entité"), panneau);
    CbxEntite->setObjectName(QStringLiteral("CbxEntite"));
    EdAideEntite = new QLineEdit(panneau);
    EdAideEntite->setObjectName(QStringLiteral("EdAideEntite"));
    EdAideEntite->setMaxLength(64);
    EdAideEntite->setReadOnly(true);
    Binder->Bind(EdAideEntite, QStringLiteral("ENTITE_RAISOC"));
    BtnAideEntite = new QPushButton(QStringLiteral("..."), panneau);
    BtnAideEntite->setObjectName(QStringLiteral("BtnAideEntite"));
    BtnAideEntite->setToolTip(QStringLiteral("Rechercher une entité"));
    // Enter in an entry never opens the picker.
    BtnAideEntite->setAutoDefault(false);
    auto* ligne = new QHBoxLayout(panneau);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->addWidget(CbxEntite);
    ligne->addWidget(EdAideEntite, 1);
    ligne->addWidget(BtnAideEntite);
    Ligne(panneau);
    return panneau;
}

void TSaisieReference::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every control is there by now, the subclass's too.
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

void TSaisieReference::Montrer(const QString& Controle)
{
    // The lookup is by object name, the one given to Entree; an unknown name is ignored.
    if (auto* w = findChild<QWidget*>(Controle))
        FocusControle(w);
}

void TSaisieReference::MajBoutons()
{
    TMdBaseFactDev::MajBoutonsSaisie(&Module->Source, BtnEnregistrer, BtnAnnuler);
}

void TSaisieReference::BtnEnregistrerClick()
{
    // A refusal while the typed values are written stops before any post and leaves the dialog
    // open for correction.
    if (!Binder->UpdateRecord())
        return;
    // The post runs inside ExecuterCommande through the virtual Enregistrer, so a subclass's
    // version gets the same handling; on false the dialog stays open.
    if (!ExecuterCommande([this] { Enregistrer(); }, Module->Requete, cles_))
        return;
    Refreshe(Module->Requete, cles_);
    accept();
}

// An override has to leave the row posted: accept goes through done, which would revert a row
// still in insert or edit state.
void TSaisieReference::Enregistrer()
{
    Module->Requete.Post();
}

void TSaisieReference::BtnAnnulerClick()
{
    // Without settings loaded, the question is asked only if the subclass demands it. Answering no
    // leaves both the row and the dialog as they were.
    const bool question = AnnulationToujoursConfirmee || (ParamGeneraux && ParamGeneraux->WConfAnnulation());
    if (question && !MessageDlgInfoAsk(QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?")))
        return;
    Annuler({&Module->Requete});
    reject();
}

// The revert comes before the base call, which hides the dialog and lets exec return, so the
// opener does not get control back with the row half entered.
void TSaisieReference::done(int Resultat)
{
    if (Module->Requete.State() == dsEdit || Module->Requete.State() == dsInsert)
        Annuler({&Module->Requete});
    QDialog::done(Resultat);
}

void TSaisieReference::keyPressEvent(QKeyEvent* event)
{
    // Escape is caught before QDialog sees it, because the base class would reject at once,
    // without the question.
    if (event->key() == Qt::Key_Escape) {
        EchapAnnule ? BtnAnnulerClick() : reject();
        return;
    }
    QDialog::keyPressEvent(event);
}
