#include "ListeReference.h"

#include "BoutonVerre.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "DonneesReference.h"
#include "Grille.h"
#include "Navigation.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

QStringList premiers(const std::vector<std::pair<QString, QString>>& Colonnes)
{
    QStringList liste;
    for (const auto& colonne : Colonnes)
        liste << colonne.first;
    return liste;
}

QStringList seconds(const std::vector<std::pair<QString, QString>>& Colonnes)
{
    QStringList liste;
    for (const auto& colonne : Colonnes)
        liste << colonne.second;
    return liste;
}

} // namespace

TFrmListeReference::TFrmListeReference(
    const QString& Nom, const QString& Titre, TDataSet* DataSet, const QStringList& Colonnes, const QStringList& Titres, QWidget* parent)
    : QDialog(parent)
    , dataSet_(DataSet)
{
    setObjectName(Nom);
    setWindowTitle(Titre);
    auto* source = new DataSetModel(DataSet, this);
    // The grid's titles are the list's own: the fields keep the labels that the messages name.
    source->SetColumns(Colonnes, Titres);
    DbgListe = new TGrille(QStringLiteral("DbgListe"), DataSet, source, this);
    Navigation = new TNavigation(DataSet, this);

    BtnCreer = BoutonVerre(this, QStringLiteral("BtnCreer"), QStringLiteral("Créer"), RougeRepos, RougeSurvol);
    BtnModifier = BoutonVerre(this, QStringLiteral("BtnModifier"), QStringLiteral("Modifier"), GrisRepos, GrisSurvol);
    BtnSupprimer = BoutonVerre(this, QStringLiteral("BtnSupprimer"), QStringLiteral("Supprimer"), GrisRepos, GrisSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);

    const auto action = [this](const QString& nom, const QString& libelle, const QKeySequence& touche, QPushButton* bouton,
                            void (TFrmListeReference::*commande)()) {
        auto* a = new QAction(libelle, this);
        a->setObjectName(nom);
        a->setShortcut(touche);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, commande] { Lancer(commande); });
        connect(bouton, &QPushButton::clicked, a, &QAction::trigger);
        return a;
    };
    ActCreer
        = action(QStringLiteral("ActCreer"), QStringLiteral("Créer"), QKeySequence(Qt::CTRL | Qt::Key_Insert), BtnCreer, &TFrmListeReference::Creer);
    ActModifier = action(
        QStringLiteral("ActModifier"), QStringLiteral("Modifier"), QKeySequence(Qt::CTRL | Qt::Key_M), BtnModifier, &TFrmListeReference::Modifier);
    ActSupprimer = action(QStringLiteral("ActSupprimer"), QStringLiteral("Supprimer"), QKeySequence(Qt::CTRL | Qt::Key_Delete), BtnSupprimer,
        &TFrmListeReference::Supprimer);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(DbgListe, &QTableView::doubleClicked, this,
        [this] { Lancer(dataSet_->IsEmpty() ? &TFrmListeReference::Creer : &TFrmListeReference::Modifier); });
    // An empty grid has no row to double-click: a double click anywhere on it creates then.
    connect(DbgListe, &TGrille::DoubleClicHorsLignes, this, [this] {
        if (dataSet_->IsEmpty())
            Lancer(&TFrmListeReference::Creer);
    });
    connect(DbgListe, &QTableView::clicked, this, [this] { Navigation->MajNavigation(); });

    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    for (QPushButton* bouton : {BtnCreer, BtnModifier, BtnSupprimer, BtnFermer})
        bas->addWidget(bouton);
    auto* page = new QVBoxLayout(this);
    Entete = new QVBoxLayout;
    page->addLayout(Entete);
    page->addWidget(DbgListe);
    page->addLayout(bas);
    TaillerFenetre(*this, {720, 480});
}

void TFrmListeReference::Lancer(void (TFrmListeReference::*Commande)())
{
    ExecuterCommande([this, Commande] { (this->*Commande)(); }, *dataSet_);
    Navigation->MajNavigation();
}

TListeReference::TListeReference(const QString& Nom, const QString& Titre, const QString& NomGrille, TDonneesReference* Module_,
    const std::vector<std::pair<QString, QString>>& Colonnes, QWidget* parent)
    : TFrmListeReference(Nom, Titre, &Module_->Requete, premiers(Colonnes), seconds(Colonnes), parent)
    , Module(Module_)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Module->setParent(this);
    Module->VueListe = this;
    DbgListe->setObjectName(NomGrille);
    BtnFermer->setToolTip(QStringLiteral("Fermer la fenêtre"));
    for (QAction* action : {ActCreer, ActModifier, ActSupprimer})
        connect(action, &QAction::triggered, this, &TListeReference::MajBoutonsActions);
    TaillerFenetre(*this, {640, 440});
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TListeReference::~TListeReference()
{
    Module->VueListe = nullptr;
}

void TListeReference::showEvent(QShowEvent* event)
{
    TFrmListeReference::showEvent(event);
    Relire();
}

void TListeReference::Relire()
{
    ExecuterCommande([this] { Ouvrir(); }, Module->Requete);
    MajBoutons();
}

void TListeReference::Ouvrir()
{
    Module->Ouvrir();
}

void TListeReference::MajBoutons()
{
    MajBoutonsActions();
    MajBoutonsNavigation();
}

void TListeReference::MajBoutonsActions()
{
    if (!suivre_)
        return;
    const TSQuery& table = Module->Requete;
    const bool lignes = table.Active() && !table.IsEmpty();
    const bool supprimable = lignes && (ChampSuppression.isEmpty() || table.FieldByName(ChampSuppression).AsString() == QStringLiteral("T"));
    BtnModifier->setEnabled(lignes);
    BtnSupprimer->setEnabled(supprimable);
    ActModifier->setEnabled(lignes);
    ActSupprimer->setEnabled(supprimable);
}

void TListeReference::Saisir(QDialog& Dialogue)
{
    {
        const QScopedValueRollback<bool> attente(suivre_, false);
        Dialogue.exec();
    }
    MajBoutons();
}

void TListeReference::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}
