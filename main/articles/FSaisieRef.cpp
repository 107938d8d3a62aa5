#include "FSaisieRef.h"

#include "BoutonVerre.h"
#include "FieldBinder.h"
#include "MBaseFactDev.h"
#include "MReference.h"
#include "Messages.h"
#include "UClassesRegles.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFrmSaisieRef::TFrmSaisieRef(const QString& Nom, const QString& Titre, TMdReference* Module_, const QStringList& Cles, int Creation_, QWidget* parent)
    : QDialog(parent)
    , Creation(Creation_)
    , Module(Module_)
    , cles_(Cles)
{
    setObjectName(Nom);
    setWindowTitle(Titre);
    Binder = new TFieldBinder(&Module->Source, this);
    Entrees = new QFormLayout;
    BtnEnregistrer = BoutonVerre(
        this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol, QStringLiteral("Enregistrer votre saisie"));
    BtnAnnuler
        = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler votre saisie"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmSaisieRef::BtnEnregistrerClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFrmSaisieRef::BtnAnnulerClick);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(&Module->Source, &TDataSource::StateChange, this, &TFrmSaisieRef::MajBoutons);
    Module->Focaliser = [this](const QString& controle) {
        if (auto* w = findChild<QWidget*>(controle))
            FocusControle(w);
    };

    auto* note = new QLabel(QStringLiteral("* Champs obligatoires"), this);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(note);
    boutons->addStretch();
    for (QPushButton* b : {BtnEnregistrer, BtnAnnuler, BtnFermer})
        boutons->addWidget(b);
    auto* page = new QVBoxLayout(this);
    page->addLayout(Entrees);
    page->addLayout(boutons);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    MajBoutons();
}

TFrmSaisieRef::~TFrmSaisieRef()
{
    Module->Focaliser = nullptr;
}

QWidget* TFrmSaisieRef::Entree(
    QWidget* Controle, const QString& Nom, const QString& Libelle, const QString& Champ, int Longueur, const QString& Bulle)
{
    Controle->setObjectName(Nom);
    Controle->setToolTip(Bulle);
    if (auto* edit = qobject_cast<QLineEdit*>(Controle)) {
        if (Longueur > 0)
            edit->setMaxLength(Longueur);
        Binder->Bind(edit, Champ);
        Entrees->addRow(Libelle, edit);
    } else if (auto* box = qobject_cast<QCheckBox*>(Controle)) {
        box->setText(Libelle);
        Binder->Bind(box, Champ);
        Entrees->addRow(QString(), box);
    }
    return Controle;
}

void TFrmSaisieRef::MajBoutons()
{
    TMdBaseFactDev::MajBoutonsSaisie(&Module->Source, BtnEnregistrer, BtnAnnuler);
}

void TFrmSaisieRef::BtnEnregistrerClick()
{
    if (!Binder->UpdateRecord())
        return;
    if (!ExecuterCommande([this] { Module->Requete.Post(); }, Module->Requete, cles_))
        return;
    Refreshe(Module->Requete, cles_);
    accept();
}

void TFrmSaisieRef::BtnAnnulerClick()
{
    if (ParamGeneraux && ParamGeneraux->WConfAnnulation()
        && !MessageDlgInfoAsk(QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?")))
        return;
    Annuler({&Module->Requete});
    reject();
}

void TFrmSaisieRef::done(int Resultat)
{
    if (Module->Requete.State() == dsEdit || Module->Requete.State() == dsInsert)
        Annuler({&Module->Requete});
    QDialog::done(Resultat);
}

void TFrmSaisieRef::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        BtnAnnulerClick();
        return;
    }
    QDialog::keyPressEvent(event);
}
