// The dashboard's three 13-month charts: the turnover beside that of a year earlier, the
// treasury balances, the products and charges. Each rebuild reads the months again and makes its
// series anew.

#include "FPrincipale.h"

#include "Horloge.h"
#include "SuiviMensuel.h"
#include "TableauBord.h"
#include "UClassesParam.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>

#include <vector>

namespace {

struct TSerie {
    const char* Nom;
    QColor Couleur;
};

QChartView* CreerGraphique(QWidget* Parent, const char* Nom, const QString& Titre, int Taille, const QColor& CouleurTitre)
{
    auto* chart = new QChart;
    chart->setTitle(Titre);
    QFont police(QStringLiteral("Arial"));
    police.setPointSize(Taille);
    chart->setTitleFont(police);
    chart->setTitleBrush(CouleurTitre);
    chart->setMargins(QMargins(10, 10, 10, 10));
    chart->legend()->setVisible(true);
    QFont legende(QStringLiteral("Arial"));
    legende.setPointSize(7);
    chart->legend()->setFont(legende);
    auto* vue = new QChartView(chart, Parent);
    vue->setObjectName(QString::fromLatin1(Nom));
    vue->setRenderHint(QPainter::Antialiasing);
    vue->setMinimumHeight(180);
    return vue;
}

// The chart's series made anew over the months: bars or lines, one per column of values.
void Reconstruire(QChartView* Vue, const QString& Titre, const std::vector<QString>& Mois, const std::vector<TSerie>& Series,
    const std::vector<std::vector<double>>& Valeurs, bool Barres, bool DepuisZero)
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
            QColor couleur = Series[s].Couleur;
            couleur.setAlpha(200);
            jeu->setColor(couleur);
            for (double v : Valeurs[s])
                *jeu << v;
            barres->append(jeu);
        }
        chart->addSeries(barres);
        barres->attachAxis(axeX);
        barres->attachAxis(axeY);
    } else {
        for (std::size_t s = 0; s < Series.size(); ++s) {
            auto* ligne = new QLineSeries;
            ligne->setName(QString::fromUtf8(Series[s].Nom));
            ligne->setColor(Series[s].Couleur);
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
    bool Barres, bool DepuisZero)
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
    Reconstruire(Vue, Titre, mois, series, valeurs, Barres, DepuisZero);
}

} // namespace

void TFrmPrincipale::InitGraphiques()
{
    DBSuiviVentes = CreerGraphique(AdvClassique, "DBSuiviVentes", QStringLiteral("CA (Période N / Période N-1)"), 9, Qt::black);
    DBSuiviTreso = CreerGraphique(
        AdvSynthese, "DBSuiviTreso", QStringLiteral("Evolution des comptes de trésoreries (Banque - Caisse - Espèces)"), 14, QColor(115, 115, 115));
    DBChargesProduits = CreerGraphique(AdvSynthese, "DBChargesProduits", QStringLiteral("Evolution Charges / Produits"), 14, QColor(115, 115, 115));
}

void TFrmPrincipale::MajGraphVentes()
{
    Reconstruire(DBSuiviVentes, QStringLiteral("Evolution du chiffre d'affaires sur les 12 derniers mois"),
        SuiviVentes(Aujourdhui(), EntiteCourante()),
        {{"Période en cours", QColor(11, 65, 109), &TSuiviVentes::MntCA}, {"Période précédente", QColor(232, 76, 20), &TSuiviVentes::MntCAMoins1}},
        true, true);
}

void TFrmPrincipale::MajGraphTreso()
{
    Reconstruire(DBSuiviTreso, QStringLiteral("Evolution des comptes de trésoreries sur les 12 derniers mois"), SuiviTreso(Aujourdhui()),
        {{"Banque", QColor(11, 67, 108), &TSuiviTreso::MntBqe}, {"Caisse", QColor(232, 76, 20), &TSuiviTreso::MntCai},
            {"CCP", QColor(215, 15, 126), &TSuiviTreso::MntCcp}},
        false, false);
}

void TFrmPrincipale::MajGraphChargesProduits()
{
    Reconstruire(DBChargesProduits, QStringLiteral("Evolution Produits / Charges sur les 12 derniers mois"), SuiviProduitsCharges(Aujourdhui()),
        {{"Produits", QColor(11, 67, 108), &TSuiviPC::MntProduits}, {"Charges", QColor(232, 76, 20), &TSuiviPC::MntCharges}}, true, false);
}
