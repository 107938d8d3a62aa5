/*
 * Shows one article's stock movements in a grid beside a stepped chart of the balance. The article
 * is the current row of MdStock's TblStock, so MdStock must exist and stand on it before the
 * window is created. The grid and the chart read two datasets: TblDetailStock for the movements,
 * TblDetailStock_Chart for the balances, which PointsSuiviStock turns into points and
 * PreparerSerie into steps. After a manual entry the chart's dataset is therefore read again and
 * the curve redrawn.
 */
#include "FDetailStock.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "FSaisieStock.h"
#include "GraphiqueFrancais.h"
#include "Grille.h"
#include "MStock.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

using namespace donnees;

// Walks the open dataset from first to last and keeps its order without sorting, so the dataset
// must deliver the oldest movement first. The cursor is left at the end.
QList<QPointF> PointsSuiviStock(TMdStock& Module)
{
    TDataSet& suivi = Module.TblDetailStock_Chart;
    QList<QPointF> points;
    for (suivi.First(); !suivi.Eof(); suivi.Next())
        points << QPointF(double(Champ(suivi, "DATE_MAJ").AsDateTime().toMSecsSinceEpoch()), Champ(suivi, "SUIVI_STOCK").AsFloat());
    return points;
}

TFrmDetailStock::TFrmDetailStock(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmDetailStock"));
    setWindowTitle(QStringLiteral("Entrées / Sorties de stock pour le produit"));
    setAttribute(Qt::WA_DeleteOnClose);
    FrmDetailStock = this;
    TMdStock& md = *MdStock;
    const QString article = Champ(md.TblStock, "ART_CODE").AsString();
    // Must come before the grid and the chart are built, since both read this article's detail.
    md.OuvrirDetail(article);

    auto* entete = new QLabel(QStringLiteral("Produit ") + article + QStringLiteral(" ") + Champ(md.TblStock, "ART_LIBCOURT").AsString(), this);
    entete->setObjectName(QStringLiteral("LblProduit"));
    auto* modele = new DataSetModel(&md.TblDetailStock, this);
    modele->SetColumns({QStringLiteral("TYPE_STOCK"), QStringLiteral("STOCK_QTE"), QStringLiteral("SUIVI_STOCK"), QStringLiteral("PRIX_UNIT"),
                           QStringLiteral("TYPE_MAJ"), QStringLiteral("DF_NUM"), QStringLiteral("DATE_MAJ")},
        {QStringLiteral("Entrée / Sortie"), QStringLiteral("Quantité"), QStringLiteral("Cumul"), QStringLiteral("P.U."), QStringLiteral("Provenance"),
            QStringLiteral("N° Bdc/Fact."), QStringLiteral("Date")});
    DbgClient = new TGrille(QStringLiteral("DbgClient"), &md.TblDetailStock, modele, this);
    // Columns as wide as their values, so that the document's number and the date stay in view.
    DbgClient->DimensionnerColonnes();
    Navigation = new TNavigation(&md.TblDetailStock, this);
    connect(DbgClient, &QAbstractItemView::clicked, this, [this] { Navigation->MajNavigation(); });
    // Creates DBSuiviStock, which the layout below places.
    PreparerGraphique();

    BtnSaisir = BoutonVerre(
        this, QStringLiteral("BtnSaisir"), QStringLiteral("Saisir le stock"), RougeRepos, RougeSurvol, QStringLiteral("Saisir le stock"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    connect(BtnSaisir, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { SaisirStock(); }); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* milieu = new QHBoxLayout;
    milieu->addWidget(DbgClient, 2);
    milieu->addWidget(DBSuiviStock, 1);
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addStretch();
    bas->addWidget(BtnSaisir);
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addWidget(entete);
    page->addLayout(milieu, 1);
    page->addLayout(bas);
    TaillerFenetre(*this, {1000, 560});
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    md.TblDetailStock.First();
    Navigation->MajNavigation();
}

TFrmDetailStock::~TFrmDetailStock()
{
    // A newer window may already have taken the global pointer, which must then stay.
    if (FrmDetailStock == this)
        FrmDetailStock = nullptr;
}

// Builds the chart once; PreparerSerie refills it afterwards. The series and the axes must belong
// to the chart before they are attached to each other, which fixes the order of the calls.
void TFrmDetailStock::PreparerGraphique()
{
    auto* graphique = NouveauGraphique();
    QFont police(QStringLiteral("DejaVu Sans"), 14);
    police.setBold(true);
    graphique->setTitleFont(police);
    graphique->setTitle(QStringLiteral("Evolution du stock"));
    graphique->legend()->setVisible(true);
    graphique->setMargins(QMargins(10, 10, 10, 0));
    Serie = new QLineSeries(graphique);
    Serie->setName(QStringLiteral("Stock"));
    Serie->setColor(QColor(0x00, 0xC2, 0xF2));
    graphique->addSeries(Serie);
    auto* x = new QDateTimeAxis(graphique);
    // Time only spaces the points; its labels are hidden.
    x->setVisible(false);
    auto* y = new QValueAxis(graphique);
    y->setGridLineColor(Qt::gray);
    y->setMinorGridLineColor(QColor(0xC0, 0xC0, 0xC0));
    y->setMinorGridLinePen(QPen(QColor(0xC0, 0xC0, 0xC0), 1, Qt::DotLine));
    graphique->addAxis(x, Qt::AlignBottom);
    graphique->addAxis(y, Qt::AlignLeft);
    Serie->attachAxis(x);
    Serie->attachAxis(y);
    // The view takes ownership of the chart, and the window owns the view.
    DBSuiviStock = new QChartView(graphique, this);
    DBSuiviStock->setObjectName(QStringLiteral("DBSuiviStock"));
    DBSuiviStock->setRenderHint(QPainter::Antialiasing);
    // Needs the series with its axes attached, because it finds the axes to scale through the
    // series.
    PreparerSerie();
}

void TFrmDetailStock::PreparerSerie()
{
    const QList<QPointF> points = PointsSuiviStock(*MdStock);
    // Each balance holds until the next movement.
    QList<QPointF> marches;
    // Before each point but the first, adds one at the new moment with the old balance. Balances
    // of 5 at t0 and 8 at t1 give (t0, 5), (t1, 5), (t1, 8): flat, then a vertical step.
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (i > 0)
            marches << QPointF(points[i].x(), points[i - 1].y());
        marches << points[i];
    }
    Serie->replace(marches);
    // These starting values guarantee a scale of at least -10 to 10, even without movements.
    // Balances of 3 and 25 give -10 to 25, before applyNiceNumbers adjusts the bounds.
    double bas = -10, haut = 10;
    for (const QPointF& p : points) {
        bas = std::min(bas, p.y());
        haut = std::max(haut, p.y());
    }
    // The axes are told apart by type. The time axis runs from the first to the last point, which
    // relies on their date order, plus 60000 ms so that a single movement still gives a range of
    // one minute. Without points it is left alone.
    const auto axesX = Serie->attachedAxes();
    for (QAbstractAxis* axe : axesX) {
        if (auto* valeurs = qobject_cast<QValueAxis*>(axe)) {
            valeurs->setRange(std::min(bas, 0.0), haut);
            valeurs->applyNiceNumbers();
        } else if (auto* dates = qobject_cast<QDateTimeAxis*>(axe); dates && !points.isEmpty())
            dates->setRange(
                QDateTime::fromMSecsSinceEpoch(qint64(points.front().x())), QDateTime::fromMSecsSinceEpoch(qint64(points.back().x()) + 60000));
    }
}

void TFrmDetailStock::SaisirStock()
{
    // The new row is opened before the entry window, which is then created on a dataset already in
    // insertion.
    MdStock->TblDetailStock.Append();
    CreerFicheSelect(FrmSaisieStock);
    // The entry goes through TblDetailStock, so the chart's own dataset has to be read again
    // before the curve is redrawn.
    Rouvrir(MdStock->TblDetailStock_Chart, {{"ART_CODE", Champ(MdStock->TblStock, "ART_CODE").AsString()}});
    PreparerSerie();
    Navigation->MajNavigation();
}
