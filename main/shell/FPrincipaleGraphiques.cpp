// The dashboard's three 13-month charts: the turnover beside that of a year earlier, the
// treasury balances, the products and charges. Each rebuild reads the months again and makes its
// series anew.

#include "FPrincipale.h"

#include "GraphiqueFrancais.h"
#include "Horloge.h"
#include "SuiviMensuel.h"
#include "TableauBord.h"
#include "UClassesParam.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLinearGradient>
#include <QLineSeries>
#include <QValueAxis>

#include <vector>

namespace {

struct TSerie {
    const char* Nom;
    QColor Couleur;
};

const QColor GrisClair(224, 224, 224);

QChartView* CreerGraphique(QWidget* Parent, const char* Nom, const QString& Titre, int Taille, const QColor& CouleurTitre, const QColor& Cadre)
{
    auto* chart = NouveauGraphique();
    chart->setTitle(Titre);
    QFont police(QStringLiteral("Arial"));
    police.setPointSize(Taille);
    chart->setTitleFont(police);
    chart->setTitleBrush(CouleurTitre);
    chart->setMargins(QMargins(10, 10, 10, 10));
    // The pane's border around the plot area.
    chart->setPlotAreaBackgroundVisible(true);
    chart->setPlotAreaBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundPen(QPen(Cadre));
    QLegend* legende = chart->legend();
    legende->setVisible(true);
    legende->setBackgroundVisible(true);
    legende->setBrush(Qt::white);
    legende->setBorderColor(QColor(245, 245, 245));
    QFont petite(QStringLiteral("Arial"));
    petite.setPointSize(7);
    legende->setFont(petite);
    auto* vue = new QChartView(chart, Parent);
    vue->setObjectName(QString::fromLatin1(Nom));
    vue->setRenderHint(QPainter::Antialiasing);
    // Room for the plot, the thirteen months and the axis title under it, which a shorter chart
    // cuts to an ellipsis.
    vue->setMinimumHeight(340);
    return vue;
}

// The chart's series made anew over the months: bars or lines, one per column of values.
// A bar's fill: its colour at opacity 200 fading to 100 downwards, or with the 3D look shaded
// across its width, light in the middle and darker at the edges, as a rounded bar would be.
QBrush RemplissageBarre(const QColor& Couleur, bool Relief)
{
    QColor plein = Couleur, pale = Couleur;
    plein.setAlpha(200);
    pale.setAlpha(100);
    QLinearGradient degrade = Relief ? QLinearGradient(0, 0, 1, 0) : QLinearGradient(0, 0, 0, 1);
    degrade.setCoordinateMode(QGradient::ObjectBoundingMode);
    if (Relief) {
        QColor bord = Couleur.darker(140), milieu = Couleur.lighter(140);
        bord.setAlpha(200);
        milieu.setAlpha(200);
        degrade.setColorAt(0, bord);
        degrade.setColorAt(0.45, milieu);
        degrade.setColorAt(1, bord);
    } else {
        degrade.setColorAt(0, plein);
        degrade.setColorAt(1, pale);
    }
    return QBrush(degrade);
}

// The line of a series at opacity 100; the 3D look draws it as a thick ribbon.
QPen Trait(const QColor& Couleur, bool Relief)
{
    QColor c = Couleur;
    c.setAlpha(100);
    QPen trait(c, Relief ? 5 : 2);
    trait.setCapStyle(Qt::RoundCap);
    trait.setJoinStyle(Qt::RoundJoin);
    return trait;
}

void Reconstruire(QChartView* Vue, const QString& Titre, const std::vector<QString>& Mois, const std::vector<TSerie>& Series,
    const std::vector<std::vector<double>>& Valeurs, bool Barres, bool DepuisZero, bool Relief)
{
    QChart* chart = Vue->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axe : chart->axes())
        chart->removeAxis(axe);
    chart->setTitle(Titre);
    auto* axeX = new QBarCategoryAxis;
    QStringList categories;
    for (const QString& m : Mois)
        categories << m;
    axeX->append(categories);
    axeX->setTitleText(QStringLiteral("Mois/Année"));
    QFont titreAxe(QStringLiteral("Arial"));
    titreAxe.setPointSize(14);
    axeX->setTitleFont(titreAxe);
    axeX->setTitleBrush(QColor(115, 115, 115));
    auto* axeY = new QValueAxis;
    axeY->setLabelFormat(QStringLiteral("%g"));
    axeY->setMinorTickCount(1);
    axeY->setMinorGridLinePen(QPen(QColor(192, 192, 192), 1, Qt::DashLine));
    axeY->setGridLineColor(QColor(128, 128, 128));
    for (QAbstractAxis* axe : {static_cast<QAbstractAxis*>(axeX), static_cast<QAbstractAxis*>(axeY)})
        axe->setLinePenColor(GrisClair);
    chart->addAxis(axeX, Qt::AlignBottom);
    chart->addAxis(axeY, Qt::AlignLeft);
    double bas = 0, haut = 0;
    for (const auto& colonne : Valeurs)
        for (double v : colonne) {
            bas = std::min(bas, v);
            haut = std::max(haut, v);
        }
    if (Barres) {
        auto* barres = new QBarSeries;
        for (std::size_t s = 0; s < Series.size(); ++s) {
            auto* jeu = new QBarSet(QString::fromUtf8(Series[s].Nom));
            jeu->setBrush(RemplissageBarre(Series[s].Couleur, Relief));
            jeu->setPen(Trait(Series[s].Couleur, false));
            for (double v : Valeurs[s])
                *jeu << v;
            barres->append(jeu);
        }
        barres->setLabelsVisible(false);
        chart->addSeries(barres);
        barres->attachAxis(axeX);
        barres->attachAxis(axeY);
    } else {
        for (std::size_t s = 0; s < Series.size(); ++s) {
            auto* ligne = new QLineSeries;
            ligne->setName(QString::fromUtf8(Series[s].Nom));
            ligne->setPen(Trait(Series[s].Couleur, Relief));
            for (std::size_t i = 0; i < Valeurs[s].size(); ++i)
                ligne->append(double(i), Valeurs[s][i]);
            chart->addSeries(ligne);
            ligne->attachAxis(axeX);
            ligne->attachAxis(axeY);
        }
    }
    if (DepuisZero)
        bas = std::min(bas, 0.0);
    axeY->setRange(bas, haut > bas ? haut : bas + 1);
    axeY->applyNiceNumbers();
}

template <class Ligne> struct TColonne {
    const char* Nom;
    QColor Couleur;
    double Ligne::*Valeur;
};

// The same from the rows of a month table, one series per column.
template <class Ligne>
void Reconstruire(QChartView* Vue, const QString& Titre, const std::vector<Ligne>& Lignes, std::initializer_list<TColonne<Ligne>> Colonnes,
    bool Barres, bool DepuisZero, bool Relief)
{
    std::vector<QString> mois;
    for (const Ligne& l : Lignes)
        mois.push_back(l.Mois.MoisAnnee);
    std::vector<TSerie> series;
    std::vector<std::vector<double>> valeurs;
    for (const TColonne<Ligne>& c : Colonnes) {
        series.push_back({c.Nom, c.Couleur});
        std::vector<double>& colonne = valeurs.emplace_back();
        for (const Ligne& l : Lignes)
            colonne.push_back(l.*c.Valeur);
    }
    Reconstruire(Vue, Titre, mois, series, valeurs, Barres, DepuisZero, Relief);
}

// The general parameter GRAPH_3D: the treasury and products/charges charts take the 3D look.
bool Graphique3D()
{
    return ParamGeneraux != nullptr && ParamGeneraux->WGraph3d();
}

} // namespace

void TFrmPrincipale::InitGraphiques()
{
    DBSuiviVentes = CreerGraphique(AdvClassique, "DBSuiviVentes", QStringLiteral("CA (Période N / Période N-1)"), 9, Qt::black, GrisClair);
    DBSuiviTreso = CreerGraphique(AdvSynthese, "DBSuiviTreso", QStringLiteral("Evolution des comptes de trésoreries (Banque - Caisse - Espèces)"), 14,
        QColor(115, 115, 115), Qt::black);
    DBChargesProduits
        = CreerGraphique(AdvSynthese, "DBChargesProduits", QStringLiteral("Evolution Charges / Produits"), 14, QColor(115, 115, 115), GrisClair);
}

void TFrmPrincipale::MajGraphVentes()
{
    Reconstruire(DBSuiviVentes, QStringLiteral("Evolution du chiffre d'affaires sur les 12 derniers mois"),
        SuiviVentes(Aujourdhui(), EntiteCourante()),
        {{"Période en cours", QColor(11, 65, 109), &TSuiviVentes::MntCA}, {"Période précédente", QColor(232, 76, 20), &TSuiviVentes::MntCAMoins1}},
        true, true, false);
}

void TFrmPrincipale::MajGraphTreso()
{
    Reconstruire(DBSuiviTreso, QStringLiteral("Evolution des comptes de trésoreries sur les 12 derniers mois"), SuiviTreso(Aujourdhui()),
        {{"Banque", QColor(11, 67, 108), &TSuiviTreso::MntBqe}, {"Caisse", QColor(232, 76, 20), &TSuiviTreso::MntCai},
            {"CCP", QColor(215, 15, 126), &TSuiviTreso::MntCcp}},
        false, false, Graphique3D());
}

void TFrmPrincipale::MajGraphChargesProduits()
{
    Reconstruire(DBChargesProduits, QStringLiteral("Evolution Produits / Charges sur les 12 derniers mois"), SuiviProduitsCharges(Aujourdhui()),
        {{"Produits", QColor(11, 67, 108), &TSuiviPC::MntProduits}, {"Charges", QColor(232, 76, 20), &TSuiviPC::MntCharges}}, true, false,
        Graphique3D());
}
