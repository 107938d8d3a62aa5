/*
 * Builds a card page around one dataset: a grid, three command buttons and a navigation bar all
 * work on the same current row. Button clicks and double clicks both end in Lancer, which runs the
 * command at that index and then refreshes the buttons. The page keeps a reference to the dataset,
 * which must therefore outlive it.
 */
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
    const QStringList& Titres, const QStringList& Boutons, TCommandes Commandes)
    : TPageCarteClient(Carte)
    , dataSet_(DataSet)
    , commandes_(std::move(Commandes))
{
    setObjectName(Nom);
    auto* modele = new DataSetModel(&DataSet, this);
    modele->SetColumns(Colonnes, Titres);
    Grille = new TGrille(NomGrille, &DataSet, modele, this);
    Navigation = new TNavigation(&DataSet, this);
    // Moving through the rows with the navigation bar bypasses Lancer, so the refresh is hooked
    // here as well.
    Navigation->ApresMouvement = [this] { MajBoutons(); };
    const char* noms[] = {"BtnCreer", "BtnModifier", "BtnSupprimer"};
    // Addresses of the members, so that the loop can fill them; this order, the names above and
    // the commands must stay aligned, as one index serves all three.
    QPushButton** boutons[] = {&BtnCreer, &BtnModifier, &BtnSupprimer};
    auto* ligne = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        *boutons[i] = BoutonVerre(
            this, QString::fromLatin1(noms[i]) + Nom.mid(3), Boutons.value(i), i == 0 ? RougeRepos : GrisRepos, i == 0 ? RougeSurvol : GrisSurvol);
        connect(*boutons[i], &QPushButton::clicked, this, [this, i] { Lancer(i); });
        ligne->addWidget(*boutons[i]);
    }
    ligne->addStretch();
    ligne->addWidget(Navigation);
    connect(Grille, &TGrille::DoubleClicHorsLignes, this, [this] { Lancer(0); });
    connect(Grille, &QAbstractItemView::doubleClicked, this, [this] { Lancer(dataSet_.IsEmpty() ? 0 : 1); });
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
    // Active() comes first, so IsEmpty() is not asked of a closed dataset.
    const bool lignes = dataSet_.Active() && !dataSet_.IsEmpty();
    BtnModifier->setEnabled(lignes);
    BtnSupprimer->setEnabled(lignes);
    Navigation->MajNavigation();
}

void TPageListeCarte::Lancer(int Commande)
{
    ExecuterCommande(commandes_[size_t(Commande)]);
    MajBoutons();
}
