// The price chain of a tariff on the real procedures: whichever of cost, gross
// margin, gross price or net price is typed, the others follow, the charges in
// whole euros.
#include "ArticlesFixture.h"

#include <cmath>

namespace {

using Kind = ScriptedMessages::Kind;

// Drives the price calculations through the fields of the module's data sets, as typing in the
// card would. SetUp leaves an article of goods and one tariff both in insertion; a test sets the
// rates with taux, writes one field with tar, and reads what the others became through f. Rates
// come before the price that is to use them, because the figures are checked after a field is
// written. Some tests go on to Post, where the refusals and the amounts with VAT are checked.
struct ChainePrix : ModuleArticles {
    void SetUp() override
    {
        ModuleArticles::SetUp();
        if (HasFatalFailure())
            return;
        md->TblArticles.Append();
        art("TYPE_ART").SetAsString(QStringLiteral("Biens"));
        art("ART_PRIX_ACHAT").SetAsFloat(100);
        md->TblArtTarif.Append();
        tar("ART_TAR_LIB").SetAsString(QStringLiteral("Public"));
    }
    double f(const char* nom) { return tar(nom).AsFloat(); }
};

TEST_F(ChainePrix, EachFigureTypedRecalculatesTheOthers)
{
    // At 10 % and a cost of 100, a margin of 30 % gives 130 gross, 13 of contributions and 117
    // net.
    taux(10);
    tar("PRIX_REVIENT").SetAsFloat(100);
    tar("ART_MARGE_BRUT").SetAsFloat(30);
    EXPECT_DOUBLE_EQ(f("ART_PRIX_BRUT"), 130.00);
    EXPECT_DOUBLE_EQ(f("MNT_CHARGES_SOC"), 13);
    EXPECT_DOUBLE_EQ(f("ART_PRIX_VENTE"), 117.00);
    EXPECT_DOUBLE_EQ(f("MARGE_NETTE"), 17.00);
    EXPECT_DOUBLE_EQ(f("MARGE_NET_EUROS"), 17.00);

    tar("ART_PRIX_BRUT").SetAsFloat(150);
    EXPECT_DOUBLE_EQ(f("ART_MARGE_BRUT"), 50.00);
    EXPECT_DOUBLE_EQ(f("ART_PRIX_VENTE"), 135.00);
    EXPECT_DOUBLE_EQ(f("MNT_CHARGES"), 15);

    // The net price is worked backwards: 180 / 0.9 is 200 gross. It is read again below to show
    // that the new gross price has not shifted it.
    tar("ART_PRIX_VENTE").SetAsFloat(180);
    EXPECT_DOUBLE_EQ(f("ART_PRIX_BRUT"), 200.00);
    EXPECT_DOUBLE_EQ(f("ART_MARGE_BRUT"), 100.00);
    EXPECT_DOUBLE_EQ(f("ART_PRIX_VENTE"), 180.00);

    // A new cost keeps the gross price and moves the margin: (200 - 80) / 80 is 150 %.
    tar("PRIX_REVIENT").SetAsFloat(80);
    EXPECT_DOUBLE_EQ(f("ART_PRIX_BRUT"), 200.00);
    EXPECT_DOUBLE_EQ(f("ART_MARGE_BRUT"), 150.00);
}

TEST_F(ChainePrix, ChargesAreRoundedToTheEuroHalvesUp)
{
    // At a price of 100 a rate in percent is also an amount in euros. 12.5 giving 13 rules out
    // rounding halves to even, and the fourth case shows that each charge is rounded on its own:
    // 13 + 1 + 1 is 15, where 13.6 rounded once would be 14.
    const struct {
        double cotisations;
        double formation;
        double chambre;
        double charges;
    } cas[] = {{12.5, 0, 0, 13}, {13.5, 0, 0, 14}, {12.4, 0, 0, 12}, {12.5, 0.5, 0.6, 15}, {0, 0, 0, 0}};
    tar("PRIX_REVIENT").SetAsFloat(50);
    for (const auto& c : cas) {
        taux(c.cotisations, c.formation, c.chambre);
        // Typed again after each change of rates, so that the figures are worked out with the new
        // ones.
        tar("ART_PRIX_BRUT").SetAsFloat(100);
        EXPECT_DOUBLE_EQ(f("MNT_CHARGES_SOC"), std::floor(c.cotisations + 0.5)) << c.cotisations;
        EXPECT_DOUBLE_EQ(f("MNT_CHARGES"), c.charges) << c.cotisations;
    }
}

TEST_F(ChainePrix, AZeroCostGivesAZeroMarginWithoutADivision)
{
    tar("PRIX_REVIENT").SetAsFloat(0);
    tar("ART_PRIX_BRUT").SetAsFloat(40);
    // The zero cost is typed once before the price and once after it, as either entry leads to a
    // margin that would divide by the cost.
    tar("PRIX_REVIENT").SetAsFloat(0);
    EXPECT_DOUBLE_EQ(f("ART_MARGE_BRUT"), 0);
    EXPECT_DOUBLE_EQ(f("ART_PRIX_BRUT"), 40);
}

TEST_F(ChainePrix, ThreeDecimalsForPricesTwoForMargins)
{
    ParamGeneraux->SetParamGeneAppli3Dec(true);
    taux(0);
    tar("PRIX_REVIENT").SetAsFloat(1.234);
    tar("ART_MARGE_BRUT").SetAsFloat(10);
    // 1.234 × 1.1 is 1.3574, kept as 1.357. The margin below is 1.266 / 1.234, kept as 102.59 %.
    EXPECT_DOUBLE_EQ(f("ART_PRIX_BRUT"), 1.357);
    tar("ART_PRIX_BRUT").SetAsFloat(2.5);
    EXPECT_DOUBLE_EQ(f("ART_MARGE_BRUT"), 102.59);
}

TEST_F(ChainePrix, PriceIncludingVATAndVATOfTheGrossPrice)
{
    Entreprise->SetAssujettiTVA(true);
    tar("DF_TYPE_TVA").SetAsString(QStringLiteral("03"));
    tar("PRIX_REVIENT").SetAsFloat(0);
    tar("ART_PRIX_BRUT").SetAsFloat(99.99);
    md->TblArtTarif.Post();
    EXPECT_DOUBLE_EQ(f("MNT_TTC"), 119.99);
    // The VAT is the difference of the two prices, 99.99 × 1.2 being rounded to 119.99 first. The
    // subtraction may leave a binary residue, hence the second check on two decimals.
    EXPECT_DOUBLE_EQ(f("MNT_TVA"), 119.99 - 99.99);
    EXPECT_EQ(QString::number(f("MNT_TVA"), 'f', 2), QStringLiteral("20.00"));
}

TEST_F(ChainePrix, RefusalsOfTheTariff)
{
    tar("PRIX_REVIENT").SetAsFloat(100);
    tar("ART_PRIX_BRUT").SetAsFloat(120);
    tar("APPLIQUER_FORFAIT").SetAsString(QStringLiteral("T"));
    tar("ART_PRIX_FORFAIT").SetAsFloat(121);
    EXPECT_THROW(md->TblArtTarif.Post(), EAbort);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Le tarif forfaitaire ne peut être supérieur au prix de vente "
                                   ",veuillez vérifier votre saisie")});

    // 80 is below the gross price of 90, so the first refusal no longer applies; with a cost of
    // 100 the net margin is negative and the confirmation is asked instead.
    tar("ART_PRIX_FORFAIT").SetAsFloat(80);
    tar("ART_PRIX_BRUT").SetAsFloat(90);
    EXPECT_THROW(md->TblArtTarif.Post(), EAbort);
    ASSERT_EQ(messages.callsOf(Kind::InfoAsk).size(), 1);
    EXPECT_EQ(messages.callsOf(Kind::InfoAsk).front().texts.mid(0, 2),
        (QStringList{QStringLiteral("ATTENTION la marge nette calculée est négative"), QStringLiteral("Confirmez-vous votre saisie")}));
    // A refused Post leaves the tariff in insertion with its entries, so the same record can be
    // posted once the answer is yes.
    EXPECT_EQ(md->TblArtTarif.State(), dsInsert);

    messages.answer(true);
    md->TblArtTarif.Post();
    EXPECT_EQ(md->TblArtTarif.State(), dsBrowse);
    EXPECT_EQ(md->TblArticles.State(), dsInsert);
}

TEST_F(ChainePrix, TheSinglePurchasePriceRecalculatesEveryTariff)
{
    ParamGeneraux->SetArtPuUnique(true);
    taux(0);
    tar("ART_PRIX_BRUT").SetAsFloat(150);
    md->TblArtTarif.Post();
    md->TblArtTarif.Append();
    tar("ART_TAR_LIB").SetAsString(QStringLiteral("Pro"));
    tar("ART_PRIX_BRUT").SetAsFloat(120);
    md->TblArtTarif.Post();

    art("ART_PRIX_ACHAT").SetAsFloat(60);
    // Gross price, then margin on the new cost of 60: 90 / 60 is 150 % and 60 / 60 is 100 %, in
    // the order the tariffs were added.
    const double attendus[][2] = {{150, 150}, {120, 100}};
    int i = 0;
    for (md->TblArtTarif.First(); !md->TblArtTarif.Eof(); md->TblArtTarif.Next(), ++i) {
        EXPECT_DOUBLE_EQ(f("PRIX_REVIENT"), 60);
        EXPECT_DOUBLE_EQ(f("ART_PRIX_BRUT"), attendus[i][0]);
        EXPECT_NEAR(f("ART_MARGE_BRUT"), attendus[i][1], 1e-9);
    }
    EXPECT_EQ(i, 2);
}

} // namespace
