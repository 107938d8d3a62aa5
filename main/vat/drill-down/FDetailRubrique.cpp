/*
 * Builds the window common to the detail kinds: a grid over the caller's rows, a navigation bar,
 * the total in two formats and a close button. Derived windows supply only the object name, the
 * fields and their titles. The total comes from the caller and is not recomputed from the rows.
 * Grid, model and navigation bar all work on the caller's dataset, which must outlive the window.
 */
#include "FDetailRubrique.h"

#include "BoutonVerre.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "DetailRubrique.h"
#include "Grille.h"
#include "Navigation.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Right-aligned so that the two totals line up in their grid column.
QLabel* Montant(const QString& Nom, const QString& Texte, QWidget* Parent)
{
    auto* libelle = new QLabel(Texte, Parent);
    libelle->setObjectName(Nom);
    libelle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont police = libelle->font();
    police.setBold(true);
    libelle->setFont(police);
    return libelle;
}

} // namespace

TFrmDetailRubrique::TFrmDetailRubrique(
    const QString& Nom, QWidget* Owner, TDataSet& DataSet, double Montant_, const QStringList& Champs, const QStringList& Titres)
    : QDialog(Owner)
    , dataSet_(DataSet)
{
    setObjectName(Nom);
    setWindowTitle(QStringLiteral("Détail de la rubrique"));
    // Frees the window once closed, which is why callers create it with new and never delete it.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* modele = new DataSetModel(&DataSet, this);
    modele->SetColumns(Champs, Titres);
    DbgRubrique = new TGrille(QStringLiteral("DbgRubrique"), &DataSet, modele, this);
    DbgRubrique->setToolTip(QStringLiteral("Liste des comptes associés à la rubrique"));
    Navigation = new TNavigation(&DataSet, this);
    Navigation->SelonBornes = true;
    LblSolde = Montant(QStringLiteral("LblSolde"), TexteResultat(Montant_), this);
    LblSoldeFiscal = Montant(QStringLiteral("LblSoldeFiscal"), TexteResultatFiscal(Montant_), this);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::accept);
    // A click in the grid can change the current row, so the navigation bar is refreshed after it.
    connect(DbgRubrique, &QTableView::clicked, Navigation, &TNavigation::MajNavigation);

    auto* resultats = new QGridLayout;
    resultats->addWidget(new QLabel(QStringLiteral("Résultat"), this), 0, 0);
    resultats->addWidget(LblSolde, 0, 1);
    resultats->addWidget(new QLabel(QStringLiteral("Résultat fiscal"), this), 1, 0);
    resultats->addWidget(LblSoldeFiscal, 1, 1);
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addLayout(resultats);
    bas->addSpacing(20);
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addWidget(DbgRubrique, 1);
    page->addLayout(bas);
    TaillerFenetre(*this, {760, 420});

    // The general settings may not be loaded; the help bubbles then keep their default behaviour.
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

void TFrmDetailRubrique::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The caller leaves the cursor where its filling ended, so the list is rewound on show; a
    // closed dataset is not moved. Grid and navigation bar are updated afterwards, to reflect the
    // row reached.
    if (dataSet_.Active())
        dataSet_.First();
    DbgRubrique->SuivreDataSet();
    Navigation->MajNavigation();
}
