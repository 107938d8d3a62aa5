/*
 * Shows one customer's dashboard figures and documents over a period. Showing the page and
 * choosing a new period both lead to Calculer, which has the history module refill its datasets
 * for the current row of TblClient, then brings the balance, figures, grid and buttons in line
 * with them. The document list is CdsFactClient of the customer module, shared with the navigation
 * bar and the duplicate button. The dates, the unpaid filter and the balance stay in the page's
 * fields, so printing uses them without computing again.
 */
#include "PageHistoriqueClient.h"

#include "ApercuClient.h"
#include "BoutonVerre.h"
#include "DataSet.h"
#include "FHistoriqueClient.h"
#include "FSelHistoClient.h"
#include "FormatNombre.h"
#include "Grille.h"
#include "Horloge.h"
#include "Legende.h"
#include "MClient.h"
#include "MHistoriqueClient.h"
#include "Messages.h"
#include "Navigation.h"
#include "OutilsRequetes.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using donnees::S;

// The period starts as DebutHistorique to today, which matches the initial "Toutes" caption and
// the hidden date labels. The history module is built in the initialiser list because the grid
// created in the body is given a reference to it.
TPageHistoriqueClient::TPageHistoriqueClient(QWidget* Carte, TMdClient& Module)
    : TPageCarteClient(Carte)
    , DateDebut(DebutHistorique)
    , DateFin(Aujourdhui())
    , md_(Module)
    , histo_(std::make_unique<TMdHistoriqueClient>(Module))
{
    setObjectName(QStringLiteral("AdvHistorique"));
    const auto label = [this](const char* Nom, const QString& Texte) {
        auto* l = new QLabel(Texte, this);
        l->setObjectName(QString::fromLatin1(Nom));
        return l;
    };
    LblListe = label("LblListe", QStringLiteral("LISTE DES FACTURES EN ATTENTE DE REGLEMENT"));
    LblPeriode = label("LblPeriode", QStringLiteral("Période de visualisation : Toutes"));
    LblDateDebut = label("LblDateDebut", QString());
    LblAu = label("LblAu", QStringLiteral("au"));
    LblDateFin = label("LblDateFin", QString());
    LblSolde = label("LblSolde", QStringLiteral("Solde"));
    LblSoldeHisto = label("LblSoldeHisto", QString());
    for (QLabel* l : {LblListe, LblDateDebut, LblAu, LblDateFin})
        l->hide();

    DbgHistorique = GrilleHistorique(*histo_, QStringLiteral("DbgHistorique"),
        {S("Type"), S("N°"), S("Référence"), S("Date"), S("Validée"), S("Acc./Régl. le..."), S("le..."), S("Annulée"), S("Montant"), S("TVA"),
            S("Montant réglé")},
        this);
    Navigation = new TNavigation(&md_.CdsFactClient, this);
    Navigation->ApresMouvement = [this] { MajNavigation(); };
    // A click selects a row without going through the navigation bar, so its ApresMouvement hook
    // is not relied on here and the buttons are refreshed separately.
    connect(DbgHistorique, &QAbstractItemView::clicked, this, &TPageHistoriqueClient::MajNavigation);

    BtnImprimer = BoutonVerre(this, QStringLiteral("BtnImprimer"), QStringLiteral("Imprimer"), BleuRepos, BleuSurvol);
    BtnHistoPeriode = BoutonVerre(this, QStringLiteral("BtnHistoPeriode"), S("Historique sur période"), GrisRepos, GrisSurvol);
    BtnVisuDoc = BoutonVerre(this, QStringLiteral("BtnVisuDoc"), S("Aperçu du document "), GrisRepos, GrisSurvol);
    BtnDupliquer = BoutonVerre(this, QStringLiteral("BtnDupliquer"), QStringLiteral("Dupliquer facture"), GrisRepos, GrisSurvol);
    BtnDupliquer->hide();
    const std::pair<QPushButton*, void (TPageHistoriqueClient::*)()> commandes[] = {{BtnImprimer, &TPageHistoriqueClient::BtnImprimerClick},
        {BtnHistoPeriode, &TPageHistoriqueClient::BtnHistoPeriodeClick}, {BtnVisuDoc, &TPageHistoriqueClient::BtnVisuDocClick},
        {BtnDupliquer, &TPageHistoriqueClient::BtnDupliquerClick}};
    // The init capture copies the member pointer out of the structured binding, which C++17 does
    // not let a lambda capture by name; the copy also outlives the local table when the click
    // comes later.
    for (const auto& [bouton, commande] : commandes)
        connect(bouton, &QPushButton::clicked, this, [this, commande = commande] { ExecuterCommande([this, commande] { (this->*commande)(); }); });

    auto* periode = new QHBoxLayout;
    for (QLabel* l : {LblPeriode, LblDateDebut, LblAu, LblDateFin})
        periode->addWidget(l);
    periode->addStretch();
    periode->addWidget(LblSolde);
    periode->addWidget(LblSoldeHisto);
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addWidget(BtnVisuDoc);
    bas->addWidget(BtnDupliquer);
    bas->addStretch();
    bas->addWidget(BtnHistoPeriode);
    bas->addWidget(BtnImprimer);
    auto* page = new QVBoxLayout(this);
    // The card's frame is the page's margin: the dashboard's figures fit beside the card's tree.
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(LblListe);
    page->addLayout(periode);
    page->addWidget(TableauHistorique(
        this, {S("Nombre"), S("Montant HT"), S("TVA"), S("Montant TTC"), S("Profits\ndivers"), S("Pertes\ndiverses")}, Tableau));
    page->addWidget(DbgHistorique, 1);
    page->addLayout(bas);
}

// Defaulted here rather than in the header because the unique_ptr needs the complete
// TMdHistoriqueClient to delete it, and the header only declares that class.
TPageHistoriqueClient::~TPageHistoriqueClient() = default;

bool TPageHistoriqueClient::Calculer()
{
    // Both values are copied before the call, since the computation repositions TblClient.
    const QString code = md_.TblClient.FieldByName(QStringLiteral("CLI_CODE")).AsString();
    const QString nom = md_.TblClient.FieldByName(QStringLiteral("CLI_RAISOC")).AsString();
    const bool trouve = histo_->CalculerTableauBordClient(code, nom, DateDebut, DateFin, NonReglees, Solde);
    // The format has three sections: a balance of 1234.5 takes the first, -1234.5 the second with
    // its minus sign, and 0 the third. Solde must already have been set by the computation above.
    LblSoldeHisto->setText(FormatFloat(S("### ##0.00 €;-### ##0.00 €;0.00 €"), Solde));
    AfficherTableauHistorique(*histo_, Tableau);
    DimensionnerGrilleHistorique(*DbgHistorique);
    BtnImprimer->setEnabled(trouve);
    BtnVisuDoc->setEnabled(trouve);
    MajNavigation();
    return trouve;
}

void TPageHistoriqueClient::Activer()
{
    // When the customer has nothing in the current period, the period button is disabled along
    // with print and preview.
    BtnHistoPeriode->setEnabled(Calculer());
}

void TPageHistoriqueClient::BtnHistoPeriodeClick()
{
    // The dialog works on local copies of the dates, so cancelling leaves DateDebut and DateFin as
    // they were and nothing is recomputed.
    QDateTime debut(DateDebut, QTime(0, 0));
    QDateTime fin(DateFin, QTime(0, 0));
    if (!SelectPeriodeHistoClient(debut, fin, NonReglees))
        return;
    DateDebut = debut.date();
    DateFin = fin.date();
    LblListe->setVisible(NonReglees);
    // The start date alone picks the caption: 01/01/2009 gives "Toutes" and hides the dates,
    // 02/01/2009 shows them.
    const bool tout = DateDebut == DebutHistorique;
    DefinirLegende(LblPeriode, tout ? QStringLiteral("Période de visualisation : Toutes") : QStringLiteral("Liste des documents && règlements du "));
    LblDateDebut->setText(DateDebut.toString(QStringLiteral("dd/MM/yyyy")));
    LblDateFin->setText(DateFin.toString(QStringLiteral("dd/MM/yyyy")));
    for (QLabel* l : {LblDateDebut, LblAu, LblDateFin})
        l->setVisible(!tout);
    // The result is ignored on purpose of the button states: unlike in Activer, the period button
    // stays enabled after an empty result, so another period can be chosen at once.
    Calculer();
}

void TPageHistoriqueClient::BtnImprimerClick()
{
    ImprimerHistorique(*histo_, md_.TblClient.FieldByName(QStringLiteral("CLI_CODE")).AsString(),
        md_.TblClient.FieldByName(QStringLiteral("CLI_RAISOC")).AsString(), DateDebut, DateFin, NonReglees, Solde);
}

void TPageHistoriqueClient::BtnVisuDocClick()
{
    ApercuDocumentClient(*histo_);
}

void TPageHistoriqueClient::BtnDupliquerClick()
{
    MessageDlgInfo(QStringLiteral("Bientôt disponible"));
}

void TPageHistoriqueClient::MajNavigation()
{
    Navigation->MajNavigation();
    const TClientDataSet& documents = md_.CdsFactClient;
    // DF_TYPE is read only from an open dataset with a row; otherwise the type stays empty and
    // matches neither kind. A row of type FA or DV enables duplication, one of type AA disables
    // it.
    const QString type = documents.Active() && !documents.IsEmpty() ? documents.FieldByName(QStringLiteral("DF_TYPE")).AsString() : QString();
    BtnDupliquer->setEnabled(type == QLatin1String("FA") || type == QLatin1String("DV"));
}
