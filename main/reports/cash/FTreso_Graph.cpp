/*
 * Draws treasury balances as step curves in a dialog that is complete once constructed. The curves
 * are computed in the initialiser list, before the body runs, because the labels, the legend and
 * the axes all depend on them. Escalier turns each curve into a line series, and the constructor
 * attaches it to a date axis fixed by the period and to a value axis fitted to the balances.
 * Nothing is recomputed afterwards, so another selection needs another dialog.
 */
#include "FTreso_Graph.h"

#include "BoutonVerre.h"
#include "FormatEdition.h"
#include "FormatNombre.h"
#include "GraphiqueFrancais.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QGridLayout>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A day's balance holds until the next point: each point after the first is reached by a step,
// the earlier balance first, then the new one, at the same date.
QLineSeries* Escalier(const TCourbeTreso& Courbe)
{
    auto* serie = new QLineSeries;
    serie->setName(Courbe.Titre);
    serie->setColor(Courbe.Couleur);
    serie->setPointsVisible(false);
    // Milliseconds since the epoch are the unit of QDateTimeAxis. The axis range also uses the
    // start of the day, so a point on the first date falls exactly on the left edge.
    const auto x = [](const QDate& D) { return qreal(D.startOfDay().toMSecsSinceEpoch()); };
    for (std::size_t i = 0; i < Courbe.Points.size(); ++i) {
        const TPointTreso& p = Courbe.Points[i];
        // Balances of 100 on the 1st and 250 on the 4th give three vertices: (1st, 100), (4th,
        // 100) and (4th, 250). The first point has no earlier balance, hence the test.
        if (i > 0)
            serie->append(x(p.Date), Courbe.Points[i - 1].Solde);
        serie->append(x(p.Date), p.Solde);
    }
    return serie;
}

} // namespace

TFrmTreso_Graph::TFrmTreso_Graph(TMdTreso& Treso, const QString& Poste, const QDate& Debut, const QDate& Fin, QWidget* parent)
    : QDialog(parent)
    , Courbes(CalculerCourbesTreso(Treso, Poste, Debut, Fin))
{
    setObjectName(QStringLiteral("FrmTreso_Graph"));
    setWindowTitle(QStringLiteral("Graphe d'évolution de la trésorerie sur la période sélectionnée"));
    const auto valeur = [this](const char* Nom, const QString& Texte) {
        auto* l = new QLabel(Texte, this);
        l->setObjectName(QString::fromLatin1(Nom));
        return l;
    };
    LblDateDu = valeur("LblDateDu", Debut.toString(QStringLiteral("dd/MM/yyyy")));
    LblDateAu = valeur("LblDateAu", Fin.toString(QStringLiteral("dd/MM/yyyy")));
    LblPoste = valeur("LblPoste", Courbes.Poste);
    LblSoldeMini = valeur("LblSoldeMini", TexteFormate(FormatMontant, Courbes.SoldeMini));
    LblSoldeMaxi = valeur("LblSoldeMaxi", TexteFormate(FormatMontant, Courbes.SoldeMaxi));

    auto* chart = NouveauGraphique();
    chart->setTitle(QStringLiteral("Evolution de la trésorerie sur la période"));
    chart->setTitleFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    chart->setBackgroundBrush(Qt::white);
    const bool tous = Courbes.Poste == QLatin1String("Tous");
    // A single account needs no legend: the curve is then identified by the account label above
    // the chart.
    chart->legend()->setVisible(tous);
    if (tous) {
        chart->legend()->setFont(QFont(QStringLiteral("DejaVu Sans"), 15));
        chart->legend()->setLabelColor(QColor(11, 65, 6));
    }
    auto* axeX = new QDateTimeAxis;
    axeX->setFormat(QStringLiteral("dd/MM/yyyy"));
    // The range is the period asked for and not the span of the points, so a curve may start after
    // the left edge or stop before the right one.
    axeX->setRange(Debut.startOfDay(), Fin.startOfDay());
    axeX->setLabelsFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    auto* axeY = new QValueAxis;
    axeY->setLabelsFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    // The axes must belong to the chart before a series can be attached to them, and each series
    // must be added to the chart before its own attachAxis calls.
    chart->addAxis(axeX, Qt::AlignBottom);
    chart->addAxis(axeY, Qt::AlignLeft);
    // Starting both bounds at 0 keeps the zero line in view: balances from 200 to 500 give an axis
    // from 0 to 500, and balances from -50 to 300 give -50 to 300.
    double bas = 0, haut = 0;
    for (const TCourbeTreso& c : Courbes.Courbes) {
        QLineSeries* serie = Escalier(c);
        chart->addSeries(serie);
        serie->attachAxis(axeX);
        serie->attachAxis(axeY);
        for (const TPointTreso& p : c.Points) {
            bas = std::min(bas, p.Solde);
            haut = std::max(haut, p.Solde);
        }
    }
    // With no points, or with balances that are all zero, both bounds are 0. The axis then runs
    // from 0 to 1 instead of having no height.
    axeY->setRange(bas, haut == bas ? bas + 1 : haut);
    // The view takes ownership of the chart, which in turn owns its series and axes, so the
    // dialog's destruction frees them all.
    DBTreso = new QChartView(chart, this);
    DBTreso->setObjectName(QStringLiteral("DBTreso"));
    DBTreso->setRenderHint(QPainter::Antialiasing);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::accept);

    auto* entete = new QGridLayout;
    const std::pair<const char*, QLabel*> champs[] = {{"Date de début", LblDateDu}, {"Date de fin", LblDateAu}, {"Poste de trésorerie", LblPoste},
        {"Solde Minimum", LblSoldeMini}, {"Solde Maximum", LblSoldeMaxi}};
    int colonne = 0;
    for (const auto& [titre, champ] : champs) {
        entete->addWidget(new QLabel(QString::fromUtf8(titre), this), 0, colonne);
        // The column advances only after the value is placed, so each value stands right under its
        // title.
        entete->addWidget(champ, 1, colonne++);
    }
    auto* page = new QVBoxLayout(this);
    page->addLayout(entete);
    // The stretch of 1 gives the extra height to the chart when the dialog grows.
    page->addWidget(DBTreso, 1);
    page->addWidget(BtnFermer, 0, Qt::AlignRight);
    resize(1000, 580);
}
