/*
 * Builds a modal-style window entirely in its constructor, over a dataset it borrows from its
 * caller. The grid and the navigation bar work on that same dataset, so moving in one moves the
 * other, and the dataset has to live as long as the window. The total comes in as a separate
 * argument and is not summed from the rows here.
 */
#include "FDetailRubrique.h"

#include "BoutonVerre.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "EtatsAnnuels.h"
#include "Grille.h"
#include "Navigation.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace EtatsAnnuels {

TFrmDetailRubrique::TFrmDetailRubrique(QWidget* owner, double Total, TDataSet& Detail)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmDetailRubrique"));
    setWindowTitle(QStringLiteral("Détail du calcul de la rubrique"));
    // The window deletes itself when it closes, so it must be created with new and not used after
    // it has been closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    // The list opens on its first account, whatever row the caller's filling stopped on.
    Detail.First();
    auto* modele = new DataSetModel(&Detail, this);
    // Fields and captions pair up by position, and so do the widths given to the grid below: 140
    // for the account, 160 for the balance.
    modele->SetColumns({QStringLiteral("CODE_COMPTE"), QStringLiteral("SOLDE")}, {QStringLiteral("Compte"), QStringLiteral("Solde")});
    DbgRubrique = new TGrille(QStringLiteral("DbgRubrique"), &Detail, modele, this);
    DbgRubrique->setToolTip(QStringLiteral("Liste des comptes associés à la rubrique"));
    DbgRubrique->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgRubrique->DimensionnerColonnes({140, 160});
    Navigation = new TNavigation(&Detail, this);
    Navigation->MajNavigation();

    LblSolde = new QLabel(TexteEtat(Total, 2, TNegatif::Moins, QStringLiteral("0,00")), this);
    LblSolde->setObjectName(QStringLiteral("LblSolde"));
    LblSoldeFiscal = new QLabel(TexteEtat(Total, 0, TNegatif::Parentheses, QStringLiteral("0")), this);
    LblSoldeFiscal->setObjectName(QStringLiteral("LblSoldeFiscal"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    // Push buttons in a QDialog are auto-default, so without this Enter in the list could close
    // the window.
    BtnFermer->setAutoDefault(false);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::close);

    auto* totaux = new QGridLayout;
    totaux->addWidget(new QLabel(QStringLiteral("Résultat"), this), 0, 0);
    totaux->addWidget(LblSolde, 0, 1, Qt::AlignRight);
    totaux->addWidget(new QLabel(QStringLiteral("Résultat fiscal"), this), 1, 0);
    totaux->addWidget(LblSoldeFiscal, 1, 1, Qt::AlignRight);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(BtnFermer);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(DbgRubrique);
    colonne->addWidget(Navigation);
    colonne->addLayout(totaux);
    colonne->addLayout(bas);
    resize(380, 420);
}

} // namespace EtatsAnnuels
