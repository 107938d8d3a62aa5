#include "ListeReference.h"

#include "BoutonVerre.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "ExecuterCommande.h"
#include "Grille.h"
#include "Navigation.h"
#include "TailleEcran.h"

#include <QAction>
#include <QIdentityProxyModel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The grid's titles are the list's own: the fields keep the labels that the messages name.
class ModeleTitres : public QIdentityProxyModel {
public:
    ModeleTitres(const QStringList& titres, QObject* parent)
        : QIdentityProxyModel(parent)
        , titres_(titres)
    {
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < titres_.size())
            return titres_[section];
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

private:
    QStringList titres_;
};

} // namespace

TFrmListeReference::TFrmListeReference(
    const QString& Nom, const QString& Titre, TDataSet* DataSet, const QStringList& Colonnes, const QStringList& Titres, QWidget* parent)
    : QDialog(parent)
    , dataSet_(DataSet)
{
    setObjectName(Nom);
    setWindowTitle(Titre);
    auto* source = new DataSetModel(DataSet, this);
    source->SetColumns(Colonnes);
    auto* modele = new ModeleTitres(Titres, this);
    modele->setSourceModel(source);
    DbgListe = new TGrille(QStringLiteral("DbgListe"), DataSet, modele, this);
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
