#include "FDetailLignes.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "Grille.h"
#include "Navigation.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFrmDetailLignes::TFrmDetailLignes(QWidget* Parent, const QString& Nom, const QString& Titre, TDataSet& Lignes, const QString& NomGrille,
    const QStringList& Champs, const QStringList& Titres)
    : QDialog(Parent)
{
    setObjectName(Nom);
    setWindowTitle(Titre);
    auto* modele = new DataSetModel(&Lignes, this);
    modele->SetColumns(Champs, Titres);
    DbgLignes = new TGrille(NomGrille, &Lignes, modele, this);
    Navigation = new TNavigation(&Lignes, this);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addWidget(DbgLignes);
    page->addLayout(bas);
}
