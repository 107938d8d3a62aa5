// The treasury chart read back from its Qt Charts objects: one step curve per account and the
// "Cumul" of all, their points, titles and colours, and the lowest and highest balances.
#include "CaisseFixture.h"
#include "FSelectionTreso.h"
#include "FTreso_Graph.h"
#include "ModalDriver.h"
#include "MTreso.h"
#include "OutilsDonnees.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QRegularExpression>
#include <QLineSeries>

using donnees::S;

namespace {

// The points of a series as "dd/MM|balance".
QStringList Points(const QLineSeries* Serie)
{
    // The abscissa is in milliseconds since the epoch and only its day is kept, so a step shows as
    // two points on the same date, the balance before and the balance after. QString::number
    // ignores the language, hence the dot in the expected texts.
    QStringList p;
    for (const QPointF& point : Serie->points())
        p << QDateTime::fromMSecsSinceEpoch(qint64(point.x())).date().toString(S("dd/MM")) + QLatin1Char('|') + QString::number(point.y(), 'f', 2);
    return p;
}

std::vector<QLineSeries*> Series(const TFrmTreso_Graph& Graphe)
{
    // Keeps the order of the chart. With "Tous", index 0 is "Cumul" and the accounts follow from
    // 1. A series that is not a line would give a null pointer here.
    std::vector<QLineSeries*> series;
    for (QAbstractSeries* s : Graphe.DBTreso->chart()->series())
        series.push_back(qobject_cast<QLineSeries*>(s));
    return series;
}

using GraphiqueTreso = CaisseFixture;

TEST_F(GraphiqueTreso, TwoMovementsOfADayMakeOneStepHeldToTheEnd)
{
    // The order of these calls does not matter, the hours do: on 10 March the expense of 9:00
    // takes 5 down to −25, then the receipt of 15:30 brings it to 75. The curve keeps only the
    // step from 5 to 75, but the lowest balance remembers −25.
    recette({.Date = QDate(2026, 3, 10), .Montant = 100});
    depense({.Date = QDate(2026, 3, 10), .Montant = 30});
    recette({.Date = QDate(2026, 1, 1), .Montant = 5});
    TMdTreso treso;
    // The chart is complete once the window is constructed; it can be read without being shown.
    TFrmTreso_Graph graphe(treso, S("BQ1"), Debut, Fin);
    const auto series = Series(graphe);
    ASSERT_EQ(series.size(), 1u);
    // The first day's movement changes the opening point.
    EXPECT_EQ(Points(series[0]), (QStringList{S("01/01|5.00"), S("10/03|5.00"), S("10/03|75.00"), S("31/12|75.00"), S("31/12|75.00")}));
    EXPECT_EQ(series[0]->name(), S("BQ1 - Compte BQ1"));
    EXPECT_EQ(series[0]->color(), QColor(11, 65, 6));
    EXPECT_FALSE(graphe.DBTreso->chart()->legend()->isVisible());
    EXPECT_EQ(graphe.LblPoste->text(), S("BQ1 - Compte BQ1"));
    // The morning's expense comes before the afternoon's receipt.
    EXPECT_EQ(graphe.LblSoldeMini->text(), S("-25,00"));
    EXPECT_EQ(graphe.LblSoldeMaxi->text(), S("75,00"));
}

TEST_F(GraphiqueTreso, TheBalancesAxisReadsFrenchNumbers)
{
    recette({.Date = QDate(2026, 3, 10), .Montant = 100.5});
    TMdTreso treso;
    TFrmTreso_Graph graphe(treso, S("BQ1"), Debut, Fin);
    // The labels of the axis are read from the scene, so the window is shown and its pending
    // events handled first to have them laid out.
    graphe.show();
    QCoreApplication::processEvents();
    // Accepts ordinary, no-break and narrow no-break spaces between thousands, and either decimal
    // sign, so that a number written with a dot is caught too and can fail the test.
    const QRegularExpression nombre(S("^-?[0-9\u00a0\u202f ]+([.,][0-9]+)?$"));
    QStringList nombres;
    for (const QGraphicsItem* element : graphe.DBTreso->scene()->items())
        if (const auto* texte = dynamic_cast<const QGraphicsTextItem*>(element); texte && nombre.match(texte->toPlainText()).hasMatch())
            nombres << texte->toPlainText();
    // With no number found, the search for dots below would succeed without having checked
    // anything.
    ASSERT_FALSE(nombres.isEmpty());
    EXPECT_TRUE(nombres.filter(QStringLiteral(".")).isEmpty()) << nombres.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(nombres.filter(QStringLiteral(",")).isEmpty()) << nombres.join(QLatin1Char('|')).toStdString();
}

TEST_F(GraphiqueTreso, AQuietPeriodDrawsAFlatCurveToTheEnd)
{
    // Received before the period, so it forms the opening balance that the curve carries to the
    // end.
    recette({.Date = QDate(2025, 12, 20), .Montant = 40});
    TMdTreso treso;
    TFrmTreso_Graph graphe(treso, S("BQ1"), Debut, QDate(2026, 3, 31));
    const auto series = Series(graphe);
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(Points(series[0]), (QStringList{S("01/01|40.00"), S("31/03|40.00"), S("31/03|40.00")}));
    // The curve never leaves 40, yet the lowest balance is 0,00: the bounds are not simply read
    // from the points drawn.
    EXPECT_EQ(graphe.LblSoldeMini->text(), S("0,00"));
    EXPECT_EQ(graphe.LblSoldeMaxi->text(), S("40,00"));
}

TEST_F(GraphiqueTreso, CumulIsTheSumOfTheAccountsAtEachDate)
{
    // "Cumul" goes to 100, then 130 with CAISSE's 30. The transfer of 20 takes from one account
    // what it gives to the other, so it leaves a step of no height at 130. The expense of 70
    // brings it to 60, which is BQ1 at 80 plus CAISSE at −20.
    recette({.Date = QDate(2026, 2, 5), .Montant = 100});
    recette({.Compte = S("CAISSE"), .Date = QDate(2026, 3, 10), .Montant = 30});
    virement(S("BQ1"), S("CAISSE"), QDate(2026, 3, 15), 20);
    // Left out of the accounts' balances, so out of their total too.
    recette({.Date = QDate(2026, 4, 1), .Montant = 999, .Type = S("GAINSDIV")});
    depense({.Compte = S("CAISSE"), .Date = QDate(2026, 4, 2), .Montant = 70});
    TMdTreso treso;
    TFrmTreso_Graph graphe(treso, S("Tous"), Debut, Fin);
    const auto series = Series(graphe);
    ASSERT_EQ(series.size(), 3u);
    EXPECT_EQ(series[0]->name(), S("Cumul"));
    EXPECT_EQ(series[1]->name(), S("BQ1 - Compte BQ1"));
    EXPECT_EQ(series[2]->name(), S("CAISSE - Compte CAISSE"));
    EXPECT_EQ(Points(series[0]),
        (QStringList{S("01/01|0.00"), S("05/02|0.00"), S("05/02|100.00"), S("10/03|100.00"), S("10/03|130.00"), S("15/03|130.00"), S("15/03|130.00"),
            S("02/04|130.00"), S("02/04|60.00"), S("31/12|60.00"), S("31/12|60.00")}));
    EXPECT_EQ(Points(series[2]).back(), S("31/12|-20.00"));
    EXPECT_TRUE(graphe.DBTreso->chart()->legend()->isVisible());
    EXPECT_EQ(graphe.LblPoste->text(), S("Tous"));
    // The bounds are those of the accounts taken singly, not of their sum: −20 is where CAISSE
    // ends and 100 is BQ1's peak, while "Cumul" rises to 130.
    EXPECT_EQ(graphe.LblSoldeMini->text(), S("-20,00"));
    EXPECT_EQ(graphe.LblSoldeMaxi->text(), S("100,00"));
}

TEST_F(GraphiqueTreso, EveryAccountHasItsCurveAndTheColoursComeRound)
{
    // With BQ1 and CAISSE this makes 25 accounts, so 26 curves with "Cumul". The openings add up
    // to 10 × (1 + … + 23) = 2760, the final point expected at the end.
    for (int i = 1; i <= 23; ++i)
        inserer(S("BANQUE"),
            {{S("RBA_NOM"), S("ZZ%1").arg(i, 2, 10, QLatin1Char('0'))}, {S("RBA_LIB"), S("Compte %1").arg(i)}, {S("SOLDE_INITIAL"), 10.0 * i}});
    TMdTreso treso;
    TFrmTreso_Graph graphe(treso, S("Tous"), Debut, Fin);
    const auto series = Series(graphe);
    ASSERT_EQ(series.size(), 26u);
    EXPECT_EQ(series[1]->color(), QColor(232, 76, 20));
    EXPECT_EQ(series[2]->color(), QColor(255, 0, 0));
    // The colours repeat after 19 accounts: the 20th takes that of the 1st and the 21st that of
    // the 2nd.
    EXPECT_EQ(series[20]->color(), series[1]->color());
    EXPECT_EQ(series[21]->color(), series[2]->color());
    // Openings alone do not move the bounds; "Cumul" ends at the sum of the closing balances.
    EXPECT_EQ(graphe.LblSoldeMaxi->text(), S("0,00"));
    EXPECT_EQ(Points(series[0]).back(), S("31/12|2760.00"));
}

TEST_F(GraphiqueTreso, TheTreasuryWindowDrawsItsSelection)
{
    recette({.Date = QDate(2026, 3, 10), .Montant = 100});
    OnNextModal(S("FrmSelectionTreso"), [&](QWidget* w) {
        Control<QComboBox>(w, S("CbPosteTreso"))->setCurrentText(S("BQ1"));
        // Prepared before BtnNon is clicked, because that click opens the chart and blocks until
        // BtnFermer closes it. The selection window is then still open and needs its own
        // BtnFermer.
        OnNextModal(S("FrmTreso_Graph"), [&](QWidget* g) {
            // The cast is not checked at run time; it relies on the window name, which the step
            // has already matched.
            auto* graphe = static_cast<TFrmTreso_Graph*>(g);
            // No date was entered, so these are the bounds proposed by the selection window,
            // handed on to the chart.
            EXPECT_EQ(graphe->LblDateDu->text(), S("01/01/2026"));
            EXPECT_EQ(graphe->LblDateAu->text(), S("31/12/2026"));
            EXPECT_EQ(Series(*graphe).size(), 1u);
            EXPECT_EQ(graphe->DBTreso->chart()->title(), S("Evolution de la trésorerie sur la période"));
            ClickButton(g, S("BtnFermer"));
        });
        ClickButton(w, S("BtnNon"));
        ClickButton(w, S("BtnFermer"));
    });
    AfficherSelectionTreso(nullptr);
    ExpectModalStepsDone();
}

} // namespace
