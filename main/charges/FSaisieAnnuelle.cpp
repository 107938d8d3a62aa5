#include "FSaisieAnnuelle.h"

#include "AdvEdit.h"
#include "BoutonVerre.h"
#include "FieldBinder.h"
#include "Legende.h"
#include "MTableAnnuelle.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmSaisieAnnuelle::TFrmSaisieAnnuelle(const QString& Nom, const QString& Titre, TMdTableAnnuelle* Module_, QWidget* parent)
    : QDialog(parent)
    , Module(Module_)
{
    setObjectName(Nom);
    setWindowTitle(Titre);
    Binder = new TFieldBinder(&Module->Source, this);
    EdAnnee = Entree(QStringLiteral("EdAnnee"), QStringLiteral("ANNEE"), 4, QString(), this);
    BtnEnregistrer = BoutonVerre(
        this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol, QStringLiteral("Enregistrer votre saisie"));
    BtnAnnuler
        = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler votre saisie"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    for (QPushButton* b : {BtnEnregistrer, BtnAnnuler, BtnFermer})
        b->setAutoDefault(false);
    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmSaisieAnnuelle::BtnEnregistrerClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFrmSaisieAnnuelle::BtnAnnulerClick);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    Corps = new QVBoxLayout;
    LblNote = new QLabel(this);
    LblNote->setObjectName(QStringLiteral("LblNote"));
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(LblNote);
    boutons->addStretch();
    for (QPushButton* b : {BtnEnregistrer, BtnAnnuler, BtnFermer})
        boutons->addWidget(b);
    auto* page = new QVBoxLayout(this);
    page->addLayout(Corps);
    page->addStretch();
    page->addLayout(boutons);
    Module->Saisie = this;
    connect(&Module->Source, &TDataSource::DataChange, this, &TFrmSaisieAnnuelle::MajChangement);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmSaisieAnnuelle::~TFrmSaisieAnnuelle()
{
    Module->Saisie = nullptr;
}

QLineEdit* TFrmSaisieAnnuelle::Entree(const QString& Nom, const QString& Colonne, int Chiffres, const QString& Bulle, QWidget* Parent)
{
    auto* edit = new TAdvEdit(Parent);
    edit->setObjectName(Nom);
    edit->SetTypeSaisie(fsNumerique);
    edit->setToolTip(Bulle);
    if (Chiffres > 0)
        edit->setMaxLength(Chiffres);
    Binder->Bind(edit, Colonne);
    entrees_[Colonne] = edit;
    return edit;
}

QCheckBox* TFrmSaisieAnnuelle::CaseForcerTaux(const QString& Bulle)
{
    auto* box = new QCheckBox(this);
    box->setObjectName(QStringLiteral("CbxForcerTaux"));
    DefinirLegende(box, QStringLiteral("Forcer les taux "));
    box->setToolTip(Bulle);
    Binder->Bind(box, QStringLiteral("FORCER_TAUX"));
    return box;
}

QLabel* TFrmSaisieAnnuelle::Affichage(const QString& Nom, const QString& Colonne, QWidget* Parent)
{
    auto* texte = new QLabel(Parent);
    texte->setObjectName(Nom);
    // Laid out before its first value comes: as wide as a date.
    texte->setMinimumWidth(texte->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")));
    Binder->Bind(texte, Colonne);
    return texte;
}

void TFrmSaisieAnnuelle::Ligne(QGridLayout* Grille, const QString& Libelle, std::initializer_list<QWidget*> Controles)
{
    const int rang = Grille->rowCount();
    Grille->addWidget(new QLabel(Libelle, Grille->parentWidget() ? Grille->parentWidget() : this), rang, 0);
    int colonne = 1;
    for (QWidget* controle : Controles)
        Grille->addWidget(controle, rang, colonne++);
}

void TFrmSaisieAnnuelle::Changement(QGridLayout* Grille, const QString& Suffixe, const QString& Taux, const QString& Chgt)
{
    QWidget* parent = Grille->parentWidget() ? Grille->parentWidget() : this;
    auto* debut = new QLabel(parent);
    debut->setObjectName(QStringLiteral("LblDateChgt") + Suffixe);
    QLabel* taux = Affichage(QStringLiteral("LblTauxChgt") + Suffixe, Chgt, parent);
    const int rang = Grille->rowCount();
    Grille->addWidget(debut, rang, 0);
    Grille->addWidget(taux, rang, 1);
    changements_.push_back({debut, taux, Taux, Chgt});
    MajChangement();
}

bool TFrmSaisieAnnuelle::ChangementEnVigueur() const
{
    return true;
}

void TFrmSaisieAnnuelle::MajChangement()
{
    const TDataSet& ligne = Module->Requete;
    const TField* date = ligne.FindField(QStringLiteral("DATE_CHGT_TAUX"));
    const bool enVigueur = ligne.Active() && date && !date->IsNull() && ChangementEnVigueur();
    for (const TChangement& c : changements_) {
        const TField& chgt = ligne.FieldByName(c.ColonneChgt);
        const bool visible = enVigueur && !chgt.IsNull() && chgt.AsFloat() != ligne.FieldByName(c.ColonneTaux).AsFloat();
        c.Debut->setText(visible ? QStringLiteral("à partir du ") + date->DisplayText() : QString());
        c.Debut->setVisible(visible);
        c.Taux->setVisible(visible);
    }
}

void TFrmSaisieAnnuelle::FocaliserChamp(const QString& Colonne)
{
    const auto entree = entrees_.find(Colonne);
    if (entree != entrees_.end())
        FocusControle(entree->second);
}

void TFrmSaisieAnnuelle::LigneRelue()
{
    Binder->Refresh();
    MajAnnee();
}

void TFrmSaisieAnnuelle::MajAnnee()
{
    EdAnnee->setEnabled(Module->Ajout);
    if (Module->Ajout)
        EdAnnee->setFocus();
}

void TFrmSaisieAnnuelle::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    MajAnnee();
    MajChangement();
}

void TFrmSaisieAnnuelle::Enregistre()
{
    // The list shows the year saved in its place.
    Refreshe(Module->Requete, {QStringLiteral("ANNEE")});
}

void TFrmSaisieAnnuelle::BtnEnregistrerClick()
{
    if (!Binder->UpdateRecord())
        return;
    const bool enregistre = ExecuterCommande(
        [this] {
            if (Module->EnSaisie())
                Module->Requete.Post();
            Enregistre();
        },
        Module->Requete, {QStringLiteral("ANNEE")});
    if (!enregistre)
        return;
    DonneesModifiees = true;
    accept();
}

void TFrmSaisieAnnuelle::BtnAnnulerClick()
{
    if (ParamGeneraux && ParamGeneraux->WConfAnnulation()
        && !MessageDlgInfoAsk(QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?")))
        return;
    Annuler({&Module->Requete});
    reject();
}

void TFrmSaisieAnnuelle::done(int Resultat)
{
    if (Module->EnSaisie())
        Annuler({&Module->Requete});
    QDialog::done(Resultat);
}

void TFrmSaisieAnnuelle::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        BtnAnnulerClick();
        return;
    }
    QDialog::keyPressEvent(event);
}
