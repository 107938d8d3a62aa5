/*
 * Checks the turnover ceilings and VAT thresholds of the dashboard, with the alert bands, activity
 * genres and contribution due dates that go with them. The database tests share one fixture: each
 * writes its yearly limits, and a sale where it needs one, then calls CalculerSeuilsCA and, for
 * the displayed texts, hands the result to AffichageSeuils. Two derived fixtures move the clock
 * and the fiscal year so that it spans two calendar years, which brings in proration and a missing
 * year. The last three tests need no fixture and run tables of inputs and expected results.
 */
#include "TableauBordFixture.h"

#include "Globales.h"
#include "SeuilsCA.h"
#include "TableauBord.h"

#include <optional>

namespace {

struct SeuilsChiffreAffaires : TableauBordFixture {
    // Code 1 is a mixed activity, as CodesByWhatTheySell confirms, in line with the genre these
    // tests pass.
    SeuilsChiffreAffaires() { Activite = 1; }
    // MATCHING (ANNEE) makes the year the key: an existing row for it is updated, otherwise one is
    // inserted, so a test sets its ceilings whatever the table held before.
    void plafonds(int Annee, double Biens, double Services)
    {
        sql(QStringLiteral("UPDATE OR INSERT INTO PERIODES (ANNEE, BIENS_SEUIL, SERV_SEUIL) VALUES (:A, :B, :S) MATCHING (ANNEE)"),
            {{QStringLiteral("A"), Annee}, {QStringLiteral("B"), Biens}, {QStringLiteral("S"), Services}});
    }
    void seuilsTVA(int Annee, double Biens, double Services)
    {
        sql(QStringLiteral("UPDATE OR INSERT INTO SEUILS_TVA (ANNEE, SEUILS_TVA_TOLERANCE_BIENS, SEUILS_TVA_TOLERANCE_SERVICES) "
                           "VALUES (:A, :B, :S) MATCHING (ANNEE)"),
            {{QStringLiteral("A"), Annee}, {QStringLiteral("B"), Biens}, {QStringLiteral("S"), Services}});
    }
    // A paid invoice of goods and services received in full on that day.
    void venteMixte(const QString& Numero, const QDate& Jour, double Biens, double Services)
    {
        // The header total equals the sum of the two lines below and the receipt at the end, so
        // invoice, lines and money agree: 50 000 + 20 000 = 70 000.
        inserer(QStringLiteral("FACTDEV"),
            {{QStringLiteral("DF_NUM"), Numero}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("DF_DATE"), Jour.startOfDay()},
                {QStringLiteral("DF_REGLEE"), QStringLiteral("T")}, {QStringLiteral("DF_DATE_REGLEE"), Jour.startOfDay()},
                {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_DEBOURS"), QStringLiteral("F")},
                {QStringLiteral("DF_MONTANT"), Biens + Services}, {QStringLiteral("ID_EXERCICE"), 1}});
        int ligne = 0;
        // Each literal decays to const char* in its pair, so both pairs share one type and fit in
        // the same list. With a quantity of 1, the unit price is the whole amount of the line.
        for (const auto& [type, montant] : {std::pair{"Biens", Biens}, std::pair{"Services", Services}})
            inserer(QStringLiteral("LIGNE_DF"),
                {{QStringLiteral("DF_NUM"), Numero}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("ID_EXERCICE"), 1},
                    {QStringLiteral("DF_LIG"), ++ligne}, {QStringLiteral("TYPE_ART"), QLatin1String(type)}, {QStringLiteral("ART_PU_HT"), montant},
                    {QStringLiteral("ART_PU"), montant}, {QStringLiteral("ART_QTE"), 1}, {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("00")}});
        // The receipt carries only the total; the split between goods and services has to come
        // from the lines of the invoice it names.
        recette(Jour, Biens + Services, QStringLiteral("RECETTE"), QStringLiteral("FA"), Numero);
    }
};

TEST_F(SeuilsChiffreAffaires, MixedActivityLinesAgainstCeilingsAndVATThresholds)
{
    plafonds(2024, 188700, 77700);
    seuilsTVA(2024, 101000, 39100);
    venteMixte(QStringLiteral("FA001"), QDate(2024, 2, 12), 50000, 20000);
    const TSeuilsCA seuils = CalculerSeuilsCA(TGenreActivite::Mixte);
    // 0 means no year lacks its ceilings; the test stops here otherwise, as the figures below
    // depend on them.
    ASSERT_EQ(seuils.AnneeManquante, 0);
    EXPECT_DOUBLE_EQ(seuils.RealiseBiens, 50000);
    EXPECT_DOUBLE_EQ(seuils.RealiseServices, 20000);
    const TAffichageSeuils a = AffichageSeuils(seuils, TGenreActivite::Mixte);
    // In a mixed activity the goods side shows the whole turnover, services included, hence 70 000
    // and not the 50 000 of RealiseBiens.
    EXPECT_EQ(TexteMontantSeuil(a.Biens.Realise), QStringLiteral("70 000,00 €"));
    // 70 000 ÷ 188 700 = 37.096 %, below the 75 % where orange begins. Against the VAT threshold,
    // 70 000 ÷ 101 000 gives 69.31 %.
    EXPECT_EQ(TextePourcentageSeuil(a.Biens.Pourcentage), QStringLiteral("37,10%"));
    EXPECT_EQ(AlerteCA(a.Biens.Pourcentage), TAlerte::Vert);
    EXPECT_EQ(TextePourcentageSeuil(a.Biens.PourcentageTVA), QStringLiteral("69,31%"));
    // The services side counts services alone: 20 000 ÷ 77 700, then 20 000 ÷ 39 100 for VAT.
    EXPECT_EQ(TextePourcentageSeuil(a.Services.Pourcentage), QStringLiteral("25,74%"));
    EXPECT_EQ(TextePourcentageSeuil(a.Services.PourcentageTVA), QStringLiteral("51,15%"));
    EXPECT_EQ(a.Titre,
        QStringLiteral("Chiffre d'affaires maximum pour l'exercice : 188 700,00 € de vente de biens dont 77 700,00 € de ventes "
                       "de services"));
}

struct SeuilsExercice2018 : SeuilsChiffreAffaires {
    SeuilsExercice2018()
    {
        // This body runs after the base constructors, so its values are the ones that hold. The
        // fiscal year takes 184 days of 2018 and 181 of 2019.
        Horloge = QDateTime(QDate(2019, 3, 15), QTime(10, 0));
        DebutActivite = QDate(2015, 1, 1);
        DebutExercice = QDate(2018, 7, 1);
        FinExercice = QDate(2019, 6, 30);
    }
};

TEST_F(SeuilsExercice2018, CeilingsBefore2019AreProratedToTheDaysOfEachYear)
{
    plafonds(2018, 170000, 70000);
    plafonds(2019, 176200, 72500);
    seuilsTVA(2018, 91000, 35200);
    seuilsTVA(2019, 91000, 35200);
    const TSeuilsCA seuils = CalculerSeuilsCA(TGenreActivite::Mixte);
    // 170 000 × 184 ÷ 365 and 176 200 × 181 ÷ 365, each rounded to the cent.
    EXPECT_DOUBLE_EQ(seuils.PlafondBiens, 173074.52);
    // Rounding each year first matters here: 35 287.67 + 35 952.05 = 71 239.72, whereas rounding
    // only the unrounded sum, 71 239.726, would give 71 239.73.
    EXPECT_DOUBLE_EQ(seuils.PlafondServices, 71239.72);
    // The VAT thresholds are never prorated.
    EXPECT_DOUBLE_EQ(seuils.SeuilTVABiens, 182000);
}

struct SeuilsExercice2020 : SeuilsChiffreAffaires {
    SeuilsExercice2020()
    {
        Horloge = QDateTime(QDate(2020, 3, 15), QTime(10, 0));
        DebutActivite = QDate(2015, 1, 1);
        DebutExercice = QDate(2019, 7, 1);
        FinExercice = QDate(2020, 6, 30);
    }
};

TEST_F(SeuilsExercice2020, AYearWithoutCeilingsStopsTheComputation)
{
    plafonds(2019, 176200, 72500);
    // The fiscal year needs both 2019 and 2020. Only the second is removed, so the year reported
    // must be the one without a row.
    sql(QStringLiteral("DELETE FROM PERIODES WHERE ANNEE = 2020"));
    EXPECT_EQ(CalculerSeuilsCA(TGenreActivite::Mixte).AnneeManquante, 2020);
}

TEST_F(SeuilsChiffreAffaires, ZeroThresholdShowsNotApplicable)
{
    plafonds(2024, 188700, 77700);
    // Without a row for the year the VAT percentage has no divisor: it shows N/A and raises no
    // alert, while the ceiling percentage is still computed.
    sql(QStringLiteral("DELETE FROM SEUILS_TVA WHERE ANNEE = 2024"));
    venteMixte(QStringLiteral("FA001"), QDate(2024, 2, 12), 50000, 20000);
    const TAffichageSeuils a = AffichageSeuils(CalculerSeuilsCA(TGenreActivite::Mixte), TGenreActivite::Mixte);
    EXPECT_EQ(TextePourcentageSeuil(a.Biens.PourcentageTVA), QStringLiteral("N/A"));
    EXPECT_EQ(AlerteTVA(a.Biens.PourcentageTVA), TAlerte::Aucune);
    EXPECT_EQ(TextePourcentageSeuil(a.Biens.Pourcentage), QStringLiteral("37,10%"));
}

TEST(AlertesSeuils, BandsOfTheTurnoverAndOfTheVATThreshold)
{
    // Each band includes its lower bound. Turnover turns orange at 75 and VAT only at 80; both
    // turn red at 90 and stay red past 100.
    const struct {
        double Pourcentage;
        TAlerte CA, TVA;
    } cas[] = {
        {74.99, TAlerte::Vert, TAlerte::Vert},
        {75.00, TAlerte::Orange, TAlerte::Vert},
        {79.99, TAlerte::Orange, TAlerte::Vert},
        {80.00, TAlerte::Orange, TAlerte::Orange},
        {89.99, TAlerte::Orange, TAlerte::Orange},
        {90.00, TAlerte::Rouge, TAlerte::Rouge},
        {140.00, TAlerte::Rouge, TAlerte::Rouge},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(AlerteCA(c.Pourcentage), c.CA) << c.Pourcentage;
        EXPECT_EQ(AlerteTVA(c.Pourcentage), c.TVA) << c.Pourcentage;
    }
    EXPECT_EQ(AlerteCA(std::nullopt), TAlerte::Aucune);
}

TEST(GenresActivite, CodesByWhatTheySell)
{
    const std::pair<int, TGenreActivite> cas[]
        = {{0, TGenreActivite::Biens}, {65, TGenreActivite::Biens}, {1, TGenreActivite::Mixte}, {66, TGenreActivite::Mixte},
            {3, TGenreActivite::Services}, {67, TGenreActivite::Services}, {8, TGenreActivite::Aucun}, {68, TGenreActivite::Aucun}};
    for (const auto& [code, genre] : cas)
        EXPECT_EQ(GenreActivite(code), genre) << code;
}

TEST(EcheancesCotisations, QuarterlyAndMonthlyDueDates)
{
    // A first due date still ahead is returned as it is. Otherwise it advances by quarters or
    // months, landing on month ends: from 30 April 2024, seen on 2 November, it passes 31 July and
    // 31 October to reach 31 January 2025.
    const struct {
        bool Mensuel;
        QDate Premiere, Aujourdhui, Echeance;
    } cas[] = {
        {false, QDate(2024, 7, 31), QDate(2024, 5, 15), QDate(2024, 7, 31)},
        {false, QDate(2024, 7, 31), QDate(2024, 8, 20), QDate(2024, 10, 31)},
        {false, QDate(2024, 4, 30), QDate(2024, 3, 15), QDate(2024, 4, 30)},
        {false, QDate(2024, 4, 30), QDate(2024, 11, 2), QDate(2025, 1, 31)},
        {true, QDate(2024, 2, 29), QDate(2024, 3, 25), QDate(2024, 3, 31)},
        {true, QDate(2024, 6, 30), QDate(2024, 6, 22), QDate(2024, 6, 30)},
    };
    for (const auto& c : cas) {
        const QDate echeance = c.Mensuel ? EcheanceMensuelle(c.Premiere, c.Aujourdhui) : EcheanceTrimestrielle(c.Premiere, c.Aujourdhui);
        EXPECT_EQ(echeance, c.Echeance) << c.Aujourdhui.toString(Qt::ISODate).toStdString();
    }
}

} // namespace
