// The rubric detail window: the list its screen hands over, the total in its two roundings and
// the navigation buttons.
#include "ClientDataSet.h"
#include "DeclarationModule.h"
#include "FDetailRubrique.h"
#include "Navigation.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Total is handed to the window separately from the lines. Solde is the text expected with cents,
// SoldeFiscal the one in whole units.
struct DetailRubriqueCas {
    std::vector<double> Soldes;
    double Total;
    const char* Solde;
    const char* SoldeFiscal;
};

class DetailRubrique : public ::testing::TestWithParam<DetailRubriqueCas> { };

TEST_P(DetailRubrique, ShowsTheTotalInBothRoundingsAndNavigatesTheList)
{
    const DetailRubriqueCas& c = GetParam();
    TClientDataSet liste;
    DeclarerChamps(liste, {{"CODE_COMPTE", ftString, 10}, {"SOLDE", ftFloat}});
    liste.CreateDataSet();
    int n = 0;
    for (const double solde : c.Soldes) {
        liste.Append();
        // Nine fixed digits and the counter make an account of ten characters, the size of the
        // field. This holds for up to nine lines.
        liste.FieldByName(QStringLiteral("CODE_COMPTE")).SetAsString(QStringLiteral("411000000%1").arg(++n));
        liste.FieldByName(QStringLiteral("SOLDE")).SetAsFloat(solde);
        liste.Post();
    }
    // The cursor is left on the last line on purpose: finding it on record 1 afterwards shows that
    // the window moved it. An empty list has record number 0.
    liste.Last();
    auto* fenetre = new EtatsAnnuels::TFrmDetailRubrique(nullptr, c.Total, liste);
    EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Détail du calcul de la rubrique"));
    EXPECT_EQ(fenetre->LblSolde->text(), QString::fromUtf8(c.Solde));
    EXPECT_EQ(fenetre->LblSoldeFiscal->text(), QString::fromUtf8(c.SoldeFiscal));
    EXPECT_EQ(liste.RecNo(), c.Soldes.empty() ? 0 : 1);
    TNavigation& nav = *fenetre->Navigation;
    EXPECT_FALSE(nav.BtnFirst->isEnabled());
    EXPECT_FALSE(nav.BtnPrec->isEnabled());
    EXPECT_EQ(nav.BtnSuiv->isEnabled(), c.Soldes.size() > 1);
    // Three lines are the least that give a middle one, where all four buttons must be enabled at
    // once.
    if (c.Soldes.size() == 3) {
        nav.BtnSuiv->click();
        for (QPushButton* b : {nav.BtnFirst, nav.BtnPrec, nav.BtnSuiv, nav.BtnLast})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        nav.BtnLast->click();
        EXPECT_FALSE(nav.BtnSuiv->isEnabled());
        EXPECT_TRUE(nav.BtnFirst->isEnabled());
    }
    // The window has no parent to delete it, and it must go before liste, which is destroyed at
    // the end of the test.
    delete fenetre;
}

// -1500.4 becomes "-1 500,40" with cents but "(1 500)" in units. A zero total is written "0,00"
// and "0" here, not left empty as on the statements.
INSTANTIATE_TEST_SUITE_P(Totaux, DetailRubrique,
    ::testing::Values(DetailRubriqueCas{{1234.566}, 1234.566, "1 234,57", "1 235"},
        DetailRubriqueCas{{-1000.4, -500}, -1500.4, "-1 500,40", "(1 500)"}, DetailRubriqueCas{{}, 0, "0,00", "0"},
        DetailRubriqueCas{{10, 20, 30}, 60, " 60,00", " 60"}));

} // namespace
