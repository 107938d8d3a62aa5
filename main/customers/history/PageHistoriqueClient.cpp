#include "PageHistoriqueClient.h"

#include "BoutonVerre.h"
#include "FHistoriqueClient.h"
#include "FSelHistoClient.h"
#include "Grille.h"
#include "Horloge.h"
#include "MClient.h"
#include "MHistoriqueClient.h"
#include "Navigation.h"
#include "UStdCom1Fiche.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TPageHistoriqueClient::TPageHistoriqueClient(QWidget* Carte, TMdClient& Module)
    : TPageCarteClient(Carte)
    , DateDebut(DebutHistorique)
    , DateFin(Aujourdhui())
    , md_(Module)
    , histo_(std::make_unique<TMdHistoriqueClient>(Module))
{
    setObjectName(QStringLiteral("AdvHistorique"));
    BtnHistoPeriode = BoutonVerre(this, QStringLiteral("BtnHistoPeriode"), QStringLiteral("Historique sur période"), GrisRepos, GrisSurvol);
    connect(BtnHistoPeriode, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { BtnHistoPeriodeClick(); }); });
    page_ = new QVBoxLayout(this);
    auto* haut = new QHBoxLayout;
    haut->addStretch();
    haut->addWidget(BtnHistoPeriode);
    page_->addLayout(haut);
    page_->addStretch();
}

TPageHistoriqueClient::~TPageHistoriqueClient() = default;

void TPageHistoriqueClient::Calculer()
{
    delete Historique;
    Historique = nullptr;
    const QString code = md_.TblClient.FieldByName(QStringLiteral("CLI_CODE")).AsString();
    const QString nom = md_.TblClient.FieldByName(QStringLiteral("CLI_RAISOC")).AsString();
    if (!histo_->CalculerTableauBordClient(code, nom, DateDebut, DateFin, NonReglees, Solde))
        return;
    // The history window's own view, inside the page, without its closing button.
    Historique = new TFrmHistoriqueClient(*histo_, this, code, nom, DateDebut, DateFin, NonReglees, Solde);
    Historique->setWindowFlags(Qt::Widget);
    Historique->BtnFermer->hide();
    // The card's own rule: the buttons follow the row, after a click in the grid too.
    Historique->Navigation->SelonBornes = false;
    connect(Historique->DbgClient, &QAbstractItemView::clicked, Historique, &TFrmHistoriqueClient::MajBoutons);
    page_->insertWidget(1, Historique, 1);
    Historique->show();
}

void TPageHistoriqueClient::Activer()
{
    Calculer();
}

void TPageHistoriqueClient::BtnHistoPeriodeClick()
{
    QDateTime debut(DateDebut, QTime(0, 0));
    QDateTime fin(DateFin, QTime(0, 0));
    if (!SelectPeriodeHistoClient(debut, fin, NonReglees))
        return;
    DateDebut = debut.date();
    DateFin = fin.date();
    Calculer();
}
