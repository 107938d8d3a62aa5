#include "PageCarteClient.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "Grille.h"
#include "Navigation.h"
#include "UStdCom1Fiche.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TPageListeCarte::TPageListeCarte(QWidget* Carte, const QString& Nom, const QString& NomGrille, TDataSet& DataSet, const QStringList& Colonnes,
    const QStringList& Titres, const QStringList& Boutons)
    : TPageCarteClient(Carte)
    , dataSet_(DataSet)
{
    setObjectName(Nom);
    auto* modele = new DataSetModel(&DataSet, this);
    modele->SetColumns(Colonnes, Titres);
    Grille = new TGrille(NomGrille, &DataSet, modele, this);
    Navigation = new TNavigation(&DataSet, this);
    Navigation->ApresMouvement = [this] { MajBoutons(); };
    const char* noms[] = {"BtnCreer", "BtnModifier", "BtnSupprimer"};
    QPushButton** boutons[] = {&BtnCreer, &BtnModifier, &BtnSupprimer};
    void (TPageListeCarte::*commandes[])() = {&TPageListeCarte::Creer, &TPageListeCarte::Modifier, &TPageListeCarte::Supprimer};
    auto* ligne = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        *boutons[i] = BoutonVerre(
            this, QString::fromLatin1(noms[i]) + Nom.mid(3), Boutons.value(i), i == 0 ? RougeRepos : GrisRepos, i == 0 ? RougeSurvol : GrisSurvol);
        connect(*boutons[i], &QPushButton::clicked, this, [this, c = commandes[i]] { Lancer(c); });
        ligne->addWidget(*boutons[i]);
    }
    ligne->addStretch();
    ligne->addWidget(Navigation);
    connect(Grille, &TGrille::DoubleClicHorsLignes, this, [this] { Lancer(&TPageListeCarte::Creer); });
    connect(Grille, &QAbstractItemView::doubleClicked, this,
        [this] { Lancer(dataSet_.IsEmpty() ? &TPageListeCarte::Creer : &TPageListeCarte::Modifier); });
    connect(Grille, &QAbstractItemView::clicked, this, [this] { MajBoutons(); });
    auto* page = new QVBoxLayout(this);
    page->addWidget(Grille, 1);
    page->addLayout(ligne);
}

void TPageListeCarte::Activer()
{
    MajBoutons();
}

void TPageListeCarte::MajBoutons()
{
    const bool lignes = dataSet_.Active() && !dataSet_.IsEmpty();
    BtnModifier->setEnabled(lignes);
    BtnSupprimer->setEnabled(lignes);
    Navigation->MajNavigation();
}

void TPageListeCarte::Lancer(void (TPageListeCarte::*Commande)())
{
    ExecuterCommande([this, Commande] { (this->*Commande)(); });
    MajBoutons();
}
