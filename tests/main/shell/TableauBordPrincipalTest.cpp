/*
 * Opens the main window on a prepared database and checks what its dashboard shows: figures,
 * threshold colours, charts, pages and the windows reached from it. The base fixture writes rows
 * and sets the shared company and parameter objects, then Fenetre() builds the window, and the
 * tests read labels and charts by object name. Data has to be in place before Fenetre(), unless a
 * test triggers a recalculation itself. Modal windows are handled by steps queued before the
 * action that opens them, and message boxes are recorded in messages. The last fixture adds enough
 * data to run whole user operations and count the refreshes they cause.
 */
#include "FPrincipale.h"
#include "ModalDriver.h"
#include "RegistreRempli.h"
#include "SoldeTVATableauBord.h"
#include "TableauBordFixture.h"

#include "FDeclaTVA_1.h"
#include "FacturesFixture.h"
#include "FRecette.h"
#include "Globales.h"
#include "MDeclaTVA.h"
#include "UClassesParam.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QLinearGradient>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

namespace {

class TableauBordPrincipal : public TableauBordFixture {
protected:
    void SetUp() override
    {
        // This flag lives outside the fixture and is toggled by Masquerletableaudebord1Click, so a
        // test that stopped halfway could leave it set. It is cleared before any window is built.
        TableauBordMasque = false;
        TableauBordFixture::SetUp();
    }
    void TearDown() override
    {
        // The window goes first, while what the base fixture set up still exists. The VAT hook is
        // then put back to null, so that the amounts supplied by one test don't reach the next.
        fenetre_.reset();
        SoldeTVATableauBord = nullptr;
        TableauBordFixture::TearDown();
    }
    // Builds a new window on each call and keeps it in fenetre_. On a second call the new window
    // is constructed before the assignment destroys the old one, so a test that must not have both
    // alive resets fenetre_ first. The returned reference is valid only until the next call or
    // reset.
    TFrmPrincipale& Fenetre()
    {
        fenetre_ = std::make_unique<TFrmPrincipale>();
        fenetre_->show();
        return *fenetre_;
    }
    // Needs an open window. A label that is not found gives "<absent>", so the comparison fails
    // with a readable value instead of stopping on a null pointer.
    QString texte(const char* Nom) const
    {
        QLabel* l = fenetre_->findChild<QLabel*>(QLatin1StringView(Nom));
        return l == nullptr ? QStringLiteral("<absent>") : l->text();
    }
    // Reads the text colour from the label's palette. The window must be open and the label must
    // exist.
    QColor couleur(const char* Nom) const { return fenetre_->findChild<QLabel*>(QLatin1StringView(Nom))->palette().color(QPalette::WindowText); }

    // Declared before fenetre_, so it is built before any window and destroyed after it, because
    // members are destroyed in reverse order.
    const TRegistreRempli registre_;
    std::unique_ptr<TFrmPrincipale> fenetre_;
};

// Without data a figure is a dash and not "0,00 €". This matters for the margin, a share of the
// turnover, which has no value when the turnover is zero.
TEST_F(TableauBordPrincipal, AnEmptyDatabaseShowsDashesAndNoDataInEveryTopFive)
{
    Fenetre();
    for (const char* nom :
        {"LblCAMois", "LblCAAnnee", "LblMntDevis", "LblMntBdC", "LblFactures", "LblFacturesEnAtt", "LblAvoirNRBT", "LblPanierMoyen",
            "LblEncoursFacturation", "LblDepenses", "LblResultatNet", "LblMarge", "LblChrgSocM", "LblTotChargesM", "LblChrgSocA", "LblTotChargesA"})
        EXPECT_EQ(texte(nom), QStringLiteral("-")) << nom;
    // In the rankings only the first line carries the "no data" text; the second name and the
    // first amount checked below stay blank.
    for (const char* nom : {"LblClientN1", "LblVentesN1", "LblTopChargesM1", "LblTopChargesA1"})
        EXPECT_EQ(texte(nom), QStringLiteral("Aucune donnée")) << nom;
    EXPECT_EQ(texte("LblClientN2"), QString());
    EXPECT_EQ(texte("LblMntCA1"), QString());
}

TEST_F(TableauBordPrincipal, MarchReceiptsGiveTheMonthsFiguresContributionsAndResult)
{
    mars();
    Fenetre();
    // The figures follow from each other: 2 120 of social contributions and 10 of training
    // contribution make 2 130 of charges, and 10 000 - 2 130 - 1 500 of expenses leaves 6 370. The
    // margin is 6 370 / 10 000, hence 63,70 %. Month and year agree because the same receipts feed
    // both.
    const std::pair<const char*, const char*> attendus[] = {
        {"LblCAMois", "10 000,00 €"},
        {"LblCAAnnee", "10 000,00 €"},
        {"LblChrgSocM", "2 120,00 €"},
        {"LblContFormM", "10,00 €"},
        {"LblFraisChambresM", "-"},
        {"LblTotChargesM", "2 130,00 €"},
        {"LblTotChargesA", "2 130,00 €"},
        {"LblDepenses", "1 500,00 €"},
        {"LblResultatNet", "6 370,00 €"},
        {"LblMarge", "63,70 %"},
        {"LblPanierMoyen", "2 500,00 €"},
        {"LblPeriode", "Mensuelle"},
    };
    for (const auto& [nom, valeur] : attendus)
        EXPECT_EQ(texte(nom), QString::fromUtf8(valeur)) << nom;
}

TEST_F(TableauBordPrincipal, TheAccountingPageWaitsForVatLiability)
{
    TFrmPrincipale& f = Fenetre();
    f.LblComptabiliteClick();
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Info),
        QStringList{QStringLiteral("Cet onglet sera accessible lorsque vous serez redevable de la TVA")});
    // The refused click must also leave the stack on the page it was showing.
    EXPECT_EQ(f.findChild<QStackedWidget*>(QStringLiteral("AdvTdB"))->currentWidget()->objectName(), QStringLiteral("AdvClassique"));
}

TEST_F(TableauBordPrincipal, TheVatOfTheYearIsShownInWholeEuros)
{
    Entreprise->SetAssujettiTVA(true);
    // The hook ignores the dates it receives and gives fixed amounts, chosen to show where
    // rounding happens. 1234.49 goes down to 1 234 and 100.50 goes up to 101. The balance is
    // rounded from the exact difference, 1133.99, which gives 1 134; subtracting the two rounded
    // amounts would give 1 133.
    SoldeTVATableauBord = [](const QDate&, const QDate&) { return TSoldeTVA{1234.49, 100.50}; };
    TFrmPrincipale& f = Fenetre();
    f.LblComptabiliteClick();
    EXPECT_EQ(f.findChild<QStackedWidget*>(QStringLiteral("AdvTdB"))->currentWidget()->objectName(), QStringLiteral("AdvSynthese"));
    EXPECT_EQ(texte("LblTVACollectee"), QStringLiteral("1 234,00 €"));
    EXPECT_EQ(texte("LblTVADeductible"), QStringLiteral("101,00 €"));
    EXPECT_EQ(texte("LblBalanceTVA"), QStringLiteral("1 134,00 €"));
    f.LblFacturationClick();
    EXPECT_EQ(f.findChild<QStackedWidget*>(QStringLiteral("AdvTdB"))->currentWidget()->objectName(), QStringLiteral("AdvClassique"));
}

struct SeuilsPrincipal : TableauBordPrincipal {
    // GoogleTest runs the constructor before SetUp, so the activity is already chosen when the
    // base fixtures prepare their data.
    SeuilsPrincipal() { Activite = 1; }
    void SetUp() override
    {
        TableauBordPrincipal::SetUp();
        // A plain UPDATE changes only a row that exists, so the 2024 period must have been created
        // by now. The VAT thresholds use UPDATE OR INSERT and work whether or not the year is
        // already there.
        sql(QStringLiteral("UPDATE PERIODES SET BIENS_SEUIL = 188700, SERV_SEUIL = 77700 WHERE ANNEE = 2024"));
        sql(QStringLiteral("UPDATE OR INSERT INTO SEUILS_TVA (ANNEE, SEUILS_TVA_TOLERANCE_BIENS, SEUILS_TVA_TOLERANCE_SERVICES) "
                           "VALUES (2024, 101000, 39100) MATCHING (ANNEE)"));
        // The VAT warning was acknowledged for good: no box comes.
        Entreprise->SetInfoTVA(true);
    }
};

TEST_F(SeuilsPrincipal, MixedActivityLinesWithTheirColours)
{
    // An invoice given no category counts as services, and the goods line shows both kinds
    // together: 20 000 + 50 000 = 70 000. That is 37,10% of the 188 700 ceiling and 69,31% of the
    // 101 000 VAT threshold. Services alone are 20 000 / 77 700 = 25,74% and 20 000 / 39 100 =
    // 51,15%.
    factureReglee(QStringLiteral("FA001"), QDate(2024, 2, 12), 20000);
    factureReglee(QStringLiteral("FA002"), QDate(2024, 2, 13), 50000, QStringLiteral("Biens"));
    Fenetre();
    EXPECT_EQ(texte("LblRealiseBien"), QStringLiteral("70 000,00 €"));
    EXPECT_EQ(texte("LblPourcBiens"), QStringLiteral("37,10%"));
    EXPECT_EQ(couleur("LblPourcBiens"), QColor(0, 128, 0));
    EXPECT_EQ(texte("LblPourcTVABiens"), QStringLiteral("69,31%"));
    EXPECT_EQ(texte("LblRealiseServ"), QStringLiteral("20 000,00 €"));
    EXPECT_EQ(texte("LblPourcServ"), QStringLiteral("25,74%"));
    EXPECT_EQ(texte("LblPourcTVAServices"), QStringLiteral("51,15%"));
    EXPECT_EQ(texte("LblDataExo"),
        QStringLiteral("Chiffre d'affaires maximum pour l'exercice : 188 700,00 € de vente de biens dont 77 700,00 € de ventes de services"));
}

TEST_F(SeuilsPrincipal, ColoursFollowTheShareOfTheCeilings)
{
    // The activity is changed in the row and in the Entreprise object alike, before the window is
    // built, so that code reading either one sees a services-only company.
    sql(QStringLiteral("UPDATE ENTREPRISE SET ACTIVITE = 3"));
    Entreprise->SetActivite(3);
    // Both limits are set to 100 000 so that an amount reads directly as a percentage: 74990 is
    // 74.99 % of each. Any difference between the two colours then comes from the colour rule and
    // not from the limits.
    sql(QStringLiteral("UPDATE PERIODES SET SERV_SEUIL = 100000 WHERE ANNEE = 2024"));
    sql(QStringLiteral("UPDATE SEUILS_TVA SET SEUILS_TVA_TOLERANCE_SERVICES = 100000 WHERE ANNEE = 2024"));
    TFrmPrincipale& f = Fenetre();
    // The turnover colour turns orange at exactly 75 %, since 74990 is still green. The VAT colour
    // is still green at 75 % and orange at 80 %, so the two scales do not share their first step.
    // At 90 % both are red.
    const struct {
        double Montant;
        QColor CA, TVA;
    } cas[] = {
        {74990, QColor(0, 128, 0), QColor(0, 128, 0)},
        {75000, QColor(244, 152, 56), QColor(0, 128, 0)},
        {80000, QColor(244, 152, 56), QColor(244, 152, 56)},
        {90000, QColor(255, 0, 0), QColor(255, 0, 0)},
    };
    for (const auto& c : cas) {
        // The previous amount is removed with its receipt and lines, otherwise the turnovers would
        // add up from one case to the next: 74990 and 75000 together would already be past the
        // ceiling.
        sql(QStringLiteral("DELETE FROM RECETTE"));
        sql(QStringLiteral("DELETE FROM LIGNE_DF"));
        sql(QStringLiteral("DELETE FROM FACTDEV"));
        factureReglee(QStringLiteral("FA001"), QDate(2024, 2, 12), c.Montant);
        // The window stays open through all the cases, so the lines have to be recalculated
        // explicitly after the rows change.
        f.MajSeuilsCA();
        // The services line takes line 1 for a services-only company.
        EXPECT_EQ(couleur("LblPourcServ"), c.CA) << c.Montant;
        EXPECT_EQ(couleur("LblRealiseServ"), c.CA) << c.Montant;
        EXPECT_EQ(couleur("LblPourcTVAServices"), c.TVA) << c.Montant;
    }
    EXPECT_FALSE(f.findChild<QLabel*>(QStringLiteral("LblPourcBiens"))->isVisible());
    EXPECT_EQ(texte("LblDataExo"), QStringLiteral("Chiffre d'affaires maximum pour l'exercice : 100 000,00 € de vente de services"));
}

TEST_F(SeuilsPrincipal, AYearWithoutCeilingsIsReportedAndTheLinesHidden)
{
    sql(QStringLiteral("DELETE FROM PERIODES WHERE ANNEE = 2024"));
    TFrmPrincipale& f = Fenetre();
    // The box is raised while the window opens and is recorded in messages, so it can be checked
    // once Fenetre() has returned.
    EXPECT_TRUE(messages.textsOf(ScriptedMessages::Kind::Erreur)
                    .contains(QStringLiteral(
                        "Impossible de calculer les seuils de C.A. pour votre activité, ceux-ci n'ont pas été renseigné pour l'année 2024")));
    EXPECT_FALSE(f.findChild<QLabel*>(QStringLiteral("LblPourcBiens"))->isVisible());
    EXPECT_FALSE(f.findChild<QLabel*>(QStringLiteral("LblPourcServ"))->isVisible());
    // isVisible() is also false when a parent is hidden. A visible label on the dashboard shows
    // that the window itself is up and that the threshold lines really were hidden on their own.
    EXPECT_TRUE(f.findChild<QLabel*>(QStringLiteral("LblPeriode"))->isVisible());
}

TEST_F(TableauBordPrincipal, TheSalesChartShowsThirteenMonthsOfBothPeriods)
{
    // The two invoices fall on the last day of February in a leap year and in an ordinary one, so
    // a month cut at a wrong last day would lose one of them.
    factureReglee(QStringLiteral("FA001"), QDate(2024, 2, 29), 300);
    factureReglee(QStringLiteral("FA002"), QDate(2023, 2, 28), 200);
    TFrmPrincipale& f = Fenetre();
    QChart* chart = f.findChild<QChartView*>(QStringLiteral("DBSuiviVentes"))->chart();
    EXPECT_EQ(chart->title(), QStringLiteral("Evolution du chiffre d'affaires sur les 12 derniers mois"));
    // The fatal checks stop the test before a missing series or bar set is dereferenced or indexed
    // below.
    ASSERT_EQ(chart->series().size(), 1);
    auto* barres = qobject_cast<QBarSeries*>(chart->series().constFirst());
    ASSERT_NE(barres, nullptr);
    ASSERT_EQ(barres->count(), 2);
    EXPECT_EQ(barres->barSets()[0]->label(), QStringLiteral("Période en cours"));
    EXPECT_EQ(barres->barSets()[1]->label(), QStringLiteral("Période précédente"));
    // The axis starts at 03/2023, so position 0 is March, position 10 is 01/2024 and position 11
    // is 02/2024. In the second set the same position stands for the month one year earlier,
    // 02/2023.
    EXPECT_DOUBLE_EQ(barres->barSets()[0]->at(11), 300);
    EXPECT_DOUBLE_EQ(barres->barSets()[1]->at(11), 200);
    auto* axe = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).constFirst());
    ASSERT_NE(axe, nullptr);
    EXPECT_EQ(axe->categories().constFirst(), QStringLiteral("03/2023"));
    EXPECT_EQ(axe->categories().constLast(), QStringLiteral("03/2024"));
    QChart* treso = f.findChild<QChartView*>(QStringLiteral("DBSuiviTreso"))->chart();
    QStringList noms;
    for (QAbstractSeries* s : treso->series())
        noms << s->name();
    // The comparison covers the order as well as the names.
    EXPECT_EQ(noms, (QStringList{QStringLiteral("Banque"), QStringLiteral("Caisse"), QStringLiteral("CCP")}));
}

// On the smallest screen the program accepts, the sales chart's thirteen months and its axis
// title are drawn whole, "MM/YYYY", not cut to an ellipsis, and its plot is tall enough to read.
TEST_F(TableauBordPrincipal, TheSalesChartDrawsItsMonthsWholeOnASmallScreen)
{
    TFrmPrincipale& f = Fenetre();
    f.showMaximized();
    // Lets the pending resize and layout events run, so that the scene is read at the window's
    // final size.
    QCoreApplication::processEvents();
    auto* vue = f.findChild<QChartView*>(QStringLiteral("DBSuiviVentes"));
    QChart* chart = vue->chart();
    auto* axe = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).constFirst());
    ASSERT_NE(axe, nullptr);
    const QStringList mois = axe->categories();
    ASSERT_EQ(mois.size(), 13);
    // Accepts a month from 01 to 12 and a year from 2000 to 2099, with nothing before or after.
    const QRegularExpression format(QStringLiteral("^(0[1-9]|1[0-2])/20[0-9]{2}$"));
    for (const QString& m : mois)
        EXPECT_TRUE(format.match(m).hasMatch()) << m.toStdString();
    QStringList dessines;
    // The axis keeps its full category names even when there is no room to draw them, so the test
    // reads the text items of the scene, which hold what is painted. The scene mixes several kinds
    // of items, and the cast keeps only the visible texts.
    for (QGraphicsItem* item : vue->scene()->items())
        if (auto* texte = dynamic_cast<QGraphicsTextItem*>(item); texte != nullptr && texte->isVisible())
            dessines << texte->toPlainText();
    for (const QString& attendu : mois + QStringList{QStringLiteral("Mois/Année")})
        EXPECT_TRUE(dessines.contains(attendu)) << attendu.toStdString() << " parmi " << dessines.join(QStringLiteral(" | ")).toStdString();
    // A shortened text may end in three dots or in the single ellipsis character, U+2026, so both
    // are refused.
    for (const QString& t : dessines)
        EXPECT_FALSE(t.contains(QStringLiteral("...")) || t.contains(QChar(0x2026))) << t.toStdString();
    EXPECT_GE(chart->plotArea().height(), 150) << chart->plotArea().height();
}

// The look of each chart: the pane's border, the legend's, the bars fading from opacity 200 to
// 100 downwards or, with the 3D look of GRAPH_3D, shaded across their width, the lines at
// opacity 100 and drawn thick in 3D; the sales chart is never in 3D.
TEST_F(TableauBordPrincipal, TheChartsTakeTheirLookAndThe3DParameter)
{
    const struct {
        bool relief;
    } cas[] = {{false}, {true}};
    for (const auto& c : cas) {
        // Set before the window is built, so that the charts are created under the parameter being
        // tested.
        ParamGeneraux->SetGraph3d(c.relief);
        TFrmPrincipale& f = Fenetre();
        const auto graphique = [&f](const char* nom) { return f.findChild<QChartView*>(QLatin1StringView(nom))->chart(); };
        // The gradient belongs to the local brush, so it is returned by value. A bar without a
        // gradient gives a default one, which runs to (1, 1) and so matches neither direction
        // expected below.
        const auto degrade = [](QChart* chart, int jeu) {
            const QBrush b = qobject_cast<QBarSeries*>(chart->series().constFirst())->barSets()[jeu]->brush();
            return b.gradient() == nullptr ? QLinearGradient() : *static_cast<const QLinearGradient*>(b.gradient());
        };
        for (const char* nom : {"DBSuiviVentes", "DBSuiviTreso", "DBChargesProduits"}) {
            QChart* chart = graphique(nom);
            EXPECT_EQ(chart->plotAreaBackgroundPen().color(),
                QLatin1StringView(nom) == QLatin1String("DBSuiviTreso") ? QColor(Qt::black) : QColor(224, 224, 224))
                << nom;
            EXPECT_EQ(chart->legend()->borderColor(), QColor(245, 245, 245)) << nom;
            EXPECT_EQ(chart->margins(), QMargins(10, 10, 10, 10)) << nom;
        }
        const QLinearGradient ventes = degrade(graphique("DBSuiviVentes"), 0);
        // The end point gives the direction: (0, 1) runs down the bar and (1, 0) runs across it.
        // Here it is the same in both cases, as this chart ignores the parameter.
        EXPECT_EQ(ventes.finalStop(), QPointF(0, 1)) << c.relief;
        // Fatal, because the first and last stops are read just after.
        ASSERT_EQ(ventes.stops().size(), 2);
        EXPECT_EQ(ventes.stops().constFirst().second, QColor(11, 65, 109, 200));
        EXPECT_EQ(ventes.stops().constLast().second, QColor(11, 65, 109, 100));
        const QLinearGradient produits = degrade(graphique("DBChargesProduits"), 0);
        EXPECT_EQ(produits.finalStop(), c.relief ? QPointF(1, 0) : QPointF(0, 1)) << c.relief;
        // The shading across the width needs a third colour in the middle, while the plain fade
        // has only its two ends.
        EXPECT_EQ(produits.stops().size(), c.relief ? 3 : 2);
        EXPECT_FALSE(qobject_cast<QBarSeries*>(graphique("DBChargesProduits")->series().constFirst())->isLabelsVisible());
        for (QAbstractSeries* s : graphique("DBSuiviTreso")->series()) {
            const QPen trait = qobject_cast<QLineSeries*>(s)->pen();
            EXPECT_EQ(trait.color().alpha(), 100) << s->name().toStdString();
            EXPECT_EQ(trait.width(), c.relief ? 5 : 2) << s->name().toStdString();
        }
        // Destroys the window before the next case; otherwise Fenetre() would build the second one
        // while the first is still alive. The references and pointers taken from it in this turn
        // end here.
        fenetre_.reset();
    }
}

TEST_F(TableauBordPrincipal, HidingTheDashboardShowsTheBackgroundPageAndBack)
{
    TFrmPrincipale& f = Fenetre();
    auto* pages = f.findChild<QStackedWidget*>(QStringLiteral("AdvTdB"));
    // The same command hides and restores, and the page and the flag must change together at each
    // click. The second click also leaves the flag cleared.
    f.Masquerletableaudebord1Click();
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("AdvMasquerTdB"));
    EXPECT_TRUE(TableauBordMasque);
    f.Masquerletableaudebord1Click();
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("AdvClassique"));
    EXPECT_FALSE(TableauBordMasque);
}

TEST_F(TableauBordPrincipal, TheTurnoverOpensTheReceiptsBookOverTheMonthOrTheFiscalYear)
{
    TFrmPrincipale& f = Fenetre();
    const struct {
        const char* Libelle;
        QDate Debut, Fin;
    } cas[] = {{"LblCAMois", QDate(2024, 3, 1), QDate(2024, 3, 31)}, {"LblCAAnnee", QDate(2024, 1, 1), QDate(2024, 12, 31)}};
    for (const auto& c : cas) {
        // Fresh for each case and invalid by default: if the book never opens, the comparisons
        // below fail instead of passing on the previous case's dates.
        QDate debut, fin;
        // Queued before the click, because the click returns only once the modal window has
        // closed. The dates are copied out while the window is open, and the cast relies on the
        // name to pick the right type.
        OnNextModal(QStringLiteral("FrmRecette"), [&](QWidget* w) {
            auto* livre = static_cast<TFrmRecette*>(w);
            debut = livre->DateDebut;
            fin = livre->DateFin;
            w->close();
        });
        QTest::mouseClick(f.findChild<QLabel*>(QLatin1StringView(c.Libelle)), Qt::LeftButton);
        EXPECT_EQ(debut, c.Debut) << c.Libelle;
        EXPECT_EQ(fin, c.Fin) << c.Libelle;
    }
}

// A company as the user keeps it: the numbering of its invoices and quotes, a customer, a bank
// and the payment modes, the quarter's VAT return of late 2023 filed and unpaid, automatic
// figures on; a draft quote waits to be deleted.
class RoutesDonnees : public TableauBordPrincipal {
protected:
    void SetUp() override
    {
        TableauBordPrincipal::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be checked
        // here before more rows are added to an incomplete database.
        if (HasFatalFailure())
            return;
        // The invoice prefix holds AAAA where the year goes: the first invoice of 2024 comes out
        // as FA-2024-00001. The quote validity is written to the row and to the Prefixe object,
        // which must both say 30.
        inserer(QStringLiteral("PREFIXE"),
            {{QStringLiteral("ID"), 1}, {QStringLiteral("PREF_FACT"), QStringLiteral("FA-AAAA-")},
                {QStringLiteral("PREF_DEV"), QStringLiteral("DV-AAAA-")}, {QStringLiteral("PREF_BDC"), QStringLiteral("BC-AAAA-")},
                {QStringLiteral("DF_DUR_VAL_DEV"), 30}});
        Prefixe->SetDureeValDevis(30);
        // The customer is spread over four tables joined by the code CL00001, with the same
        // address for the head office and the invoices.
        inserer(QStringLiteral("CLIENT"),
            {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand")},
                {QStringLiteral("COD_CIV"), QStringLiteral("PP")}, {QStringLiteral("CIVILITE"), 1}, {QStringLiteral("CLI_REMISE"), 0.0},
                {QStringLiteral("CLI_ADR_FACT"), 0}});
        inserer(QStringLiteral("CLI_ADR_SIEGE"),
            {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("CLI_ADR1"), QStringLiteral("1 rue du Siège")},
                {QStringLiteral("CLI_CP"), QStringLiteral("69001")}, {QStringLiteral("CLI_VILLE"), QStringLiteral("LYON")},
                {QStringLiteral("CLI_PAYS"), QStringLiteral("France")}});
        inserer(QStringLiteral("CLI_ADR_FACT"),
            {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("CLI_ADR1_FACT"), QStringLiteral("1 rue du Siège")},
                {QStringLiteral("CLI_CP_FACT"), QStringLiteral("69001")}, {QStringLiteral("CLI_VILLE_FACT"), QStringLiteral("LYON")},
                {QStringLiteral("CLI_PAYS_FACT"), QStringLiteral("France")}});
        inserer(QStringLiteral("CLI_ADR"),
            {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("CLI_VILLE"), QStringLiteral("LYON")}});
        // The default bank is marked in its row and also named in the Entreprise object below.
        sql(QStringLiteral(
            "INSERT INTO BANQUE (RBA_NOM, RBA_LIB, CODE_COMPTA, JOURNAL, RBA_DEFAUT) VALUES ('BQ1', 'Banque', '5121000000', 'BQ', 'T')"));
        Entreprise->SetBanqueDefaut(QStringLiteral("BQ1"));
        // The codes are plain ASCII, but "Chèque" has an accent and so is read as UTF-8. The roads
        // later choose their payment mode by these labels.
        for (const auto& [code, libelle] : {std::pair{"CHQ", "Chèque"}, std::pair{"VIR", "Virement"}})
            sql(QStringLiteral("UPDATE OR INSERT INTO TYPE_PAIEMENT (CODE, LIBELLE) VALUES (:C, :L) MATCHING (CODE)"),
                {{QStringLiteral("C"), QString::fromLatin1(code)}, {QStringLiteral("L"), QString::fromUtf8(libelle)}});
        // Neither validated, paid nor cancelled, and the only quote this set-up inserts: the
        // deletion road expects to find none left.
        inserer(QStringLiteral("FACTDEV"),
            {{QStringLiteral("DF_NUM"), QStringLiteral("DV-2024-00001")}, {QStringLiteral("DF_TYPE"), QStringLiteral("DV")},
                {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")},
                {QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand")}, {QStringLiteral("DF_DATE"), QDate(2024, 3, 1).startOfDay()},
                {QStringLiteral("DF_VALIDE"), QStringLiteral("F")}, {QStringLiteral("DF_REGLEE"), QStringLiteral("F")},
                {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("DF_DEBOURS"), QStringLiteral("F")},
                {QStringLiteral("DF_MONTANT"), 80.0}});
        // The return is written to two tables with the same ID, period and amount, but each has
        // its own way of writing the state: "Déclarée" here and "D" in DECLARATION_TVA_CA3. The
        // whole 1000 is still owed, so one payment of 1000 settles it.
        inserer(QStringLiteral("DECLA_TVA"),
            {{QStringLiteral("ID"), 1}, {QStringLiteral("DATE_DEBUT"), QDate(2023, 10, 1).startOfDay()},
                {QStringLiteral("DATE_FIN"), QDate(2023, 12, 31).startOfDay()}, {QStringLiteral("DATE_DECLARATION"), QDate(2024, 1, 20).startOfDay()},
                {QStringLiteral("ETAT"), QStringLiteral("Déclarée")}, {QStringLiteral("MONTANT_DU"), 1000.0}, {QStringLiteral("SOLDE"), 1000.0},
                {QStringLiteral("PAIEMENT"), 0.0}});
        inserer(QStringLiteral("DECLARATION_TVA_CA3"),
            {{QStringLiteral("ID"), 1}, {QStringLiteral("DATE_DEBUT"), QDate(2023, 10, 1).startOfDay()},
                {QStringLiteral("DATE_FIN"), QDate(2023, 12, 31).startOfDay()}, {QStringLiteral("DATE_DECLARATION"), QDate(2024, 1, 20).startOfDay()},
                {QStringLiteral("SOLDE_DECLARATION"), 1000.0}, {QStringLiteral("ETAT_DECLARATION"), QStringLiteral("D")},
                {QStringLiteral("PAIEMENT_DECLARATION"), 0.0}, {QStringLiteral("CASE_16A"), 1000.0}, {QStringLiteral("CASE_32A"), 1000.0}});
        ParamGeneraux->SetCalculAuto(true);
        ParamGeneraux->SetOpeConfSupp(false);
        // A new invoice takes the day's date without asking it.
        ParamGeneraux->SetDateFacture(true);
        // A payment is dated of the day unless the user changes it.
        ParamGeneraux->SetDateEncaissement(true);
    }
    // The list of the menu item opened, the road run on it, the list closed as the user closes it.
    void liste(const char* Menu, const char* Fenetre, const char* Fermer, const std::function<void(QWidget*)>& Route)
    {
        // Queued before the menu item is triggered, since the list is modal. Route runs while the
        // list is open and queues the steps for any window it opens from there.
        OnNextModal(QString::fromLatin1(Fenetre), [&](QWidget* l) {
            Route(l);
            // The road may already have closed the list, and then there is no button left to
            // press.
            if (l->isVisible())
                ClickButton(l, QString::fromLatin1(Fermer));
        });
        fenetre_->findChild<QAction*>(QString::fromLatin1(Menu))->trigger();
        ExpectModalStepsDone();
    }
};

// Each road that writes, run as the user runs it from the main window, refreshes the dashboard
// once, when its window closes, and the figures it shows follow; a list only looked at, never.
TEST_F(RoutesDonnees, EachRoadThatWritesRefreshesTheDashboardOnceWhenItsWindowCloses)
{
    TFrmPrincipale& f = Fenetre();
    int rafraichissements = 0;
    // Connected after Fenetre() has returned, so whatever the opening itself refreshes is not
    // counted.
    QObject::connect(&f, &TFrmPrincipale::TableauBordRafraichi, &f, [&rafraichissements] { ++rafraichissements; });
    const auto factures = [this](const std::function<void(QWidget*)>& Route) { liste("GestionFactures1", "FrmFactures", "BtnQuitter", Route); };
    // The roads run in this order and build on each other: the first creates the invoice, the
    // second validates it, the third collects its payment, and the last still expects that one
    // invoice. Each entry has a query for what was written, the text it must give and the number
    // of refreshes, one unless stated.
    const struct {
        const char* route;
        std::function<void()> parcours;
        const char* ecrit;
        QString attendu;
        int fois = 1;
    } routes[] = {
        {"enregistrement",
            [&] {
                factures([](QWidget* l) {
                    // Queued from inside the open list, so that it applies to the entry window
                    // opened by ActCreer and not to the list itself.
                    OnNextModal(QStringLiteral("FrmAjoutModFactures_Light"), [](QWidget* s) {
                        Factures::clientEtLigne(s);
                        ClickButton(s, QStringLiteral("BtnEnregistrer"));
                        ClickButton(s, QStringLiteral("BtnFermer"));
                    });
                    Control<QAction>(l, QStringLiteral("ActCreer"))->trigger();
                });
            },
            "SELECT DF_NUM || ' ' || DF_VALIDE FROM FACTDEV WHERE DF_TYPE = 'FA'", QStringLiteral("FA-2024-00001 F")},
        {"validation",
            [&] {
                factures([this](QWidget* l) {
                    // The answer and the validation date are prepared before the click, because
                    // the button opens the boxes that use them.
                    messages.answer(true);
                    Factures::dateValidation(QDate(2024, 3, 15));
                    ClickButton(l, QStringLiteral("BtnConfirmer"));
                });
            },
            "SELECT DF_NUM || ' ' || DF_VALIDE FROM FACTDEV WHERE DF_TYPE = 'FA'", QStringLiteral("FA-2024-00001 T")},
        {"paiement",
            [&] {
                factures([](QWidget* l) {
                    OnNextModal(QStringLiteral("FrmNewEncaiss"), [](QWidget* p) {
                        auto* mode = Control<QComboBox>(p, QStringLiteral("EdModePaiement"));
                        // The mode is searched by a part of its text, as the entry may show more
                        // than the label; the full text found is then the one chosen.
                        ChooseText(mode, mode->itemText(mode->findText(QStringLiteral("Chèque"), Qt::MatchContains)));
                        ClickButton(p, QStringLiteral("BtnEnregistrer"));
                    });
                    ClickButton(l, QStringLiteral("BtnEncaisser"));
                });
            },
            "SELECT DF_REGLEE || ' ' || CAST((SELECT SUM(RC_MONTANT) FROM RECETTE) AS NUMERIC(18, 2)) FROM FACTDEV WHERE DF_TYPE = 'FA'",
            QStringLiteral("T 25.00")},
        {"suppression", [&] { liste("Devis2", "FrmFactures", "BtnQuitter", [](QWidget* l) { ClickButton(l, QStringLiteral("BtnSupprimer")); }); },
            "SELECT COUNT(*) FROM FACTDEV WHERE DF_TYPE = 'DV'", QStringLiteral("0")},
        {"mouvement de TVA",
            [&] {
                // The company becomes liable for VAT only from this road on, so the invoice,
                // payment and quote roads before it run without VAT. The row and the objects are
                // changed together.
                sql(QStringLiteral("UPDATE ENTREPRISE SET ASSUJETTI_TVA = 'T'"));
                Entreprise->SetAssujettiTVA(true);
                Entreprise->SetDateAssujettiTVA(QDate(2023, 1, 1).startOfDay());
                ParamGeneraux->SetGestionTVA(QStringLiteral("D"));
                ParamGeneraux->SetRegimeTVA(QStringLiteral("F"));
                ParamGeneraux->SetPeriodeTVA(QStringLiteral("Trimestrielle"));
                liste("PrparationdclarationTVA1", "FrmDeclaTVA_1", "BtnFermer", [](QWidget* d) {
                    OnNextModal(QStringLiteral("FrmPaiementTVA"), [](QWidget* p) {
                        TypeText(p, QStringLiteral("EdDatePaiement"), QStringLiteral("15/01/2024"), AfterTyping::Leave);
                        TypeText(p, QStringLiteral("EdMontantRegle"), QStringLiteral("1000"), AfterTyping::Leave);
                        ChooseText(Control<QComboBox>(p, QStringLiteral("EdModeRglt")), QStringLiteral("VIR - Virement"));
                        ClickButton(p, QStringLiteral("BtnEnregistrer"));
                    });
                    // The return of late 2023, down the list.
                    const TSQuery& declarations = static_cast<TFrmDeclaTVA_1*>(d)->Module().TblListeDeclaTVA;
                    // Stops on the return with ID 1 and goes down five lines at most, so a missing
                    // return can't make the loop endless.
                    for (int tour = 0; tour < 5 && declarations.FieldByName(QStringLiteral("ID")).AsInteger() != 1; ++tour)
                        ClickButton(d, QStringLiteral("BtnSuiv"));
                    ClickButton(d, QStringLiteral("BtnPayer"));
                });
            },
            "SELECT ETAT FROM DECLA_TVA WHERE ID = 1", QStringLiteral("Déclarée et payée")},
        // Looked at only, once the amounts it brings up to date are, the list writes nothing and
        // leaves the figures as they are.
        {"consultation", [&] { factures([](QWidget*) {}); }, "SELECT COUNT(*) FROM FACTDEV WHERE DF_TYPE = 'FA'", QStringLiteral("1"), 0},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.route);
        // Recorded boxes and the counter are cleared before each road, so that every check below
        // concerns that road alone.
        messages.clear();
        rafraichissements = 0;
        r.parcours();
        // An error box is only recorded and does not fail the test by itself, so the texts are
        // checked and shown if there are any.
        EXPECT_TRUE(messages.textsOf(ScriptedMessages::Kind::Erreur).isEmpty())
            << messages.textsOf(ScriptedMessages::Kind::Erreur).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(valeur(QString::fromLatin1(r.ecrit)).toString(), r.attendu);
        EXPECT_EQ(rafraichissements, r.fois);
    }
    // The payment reached the figures the refresh showed.
    EXPECT_EQ(texte("LblCAMois"), QStringLiteral("25,00 €"));
}

} // namespace
