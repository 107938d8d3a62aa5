// The comparison period one year earlier and the amounts of the statements as their patterns
// write them.
#include "EtatsAnnuels.h"

#include <gtest/gtest.h>

namespace {

// Each date moves back on its own. 29 February becomes the 28th when the year before has none, but
// 28 February 2025 gives 28 February 2024 and not the 29th: the end of a month is not followed.
TEST(FormatsEtats, TheComparisonPeriodIsTheSameDatesOneYearEarlier)
{
    const struct {
        QDate Debut, Fin, DebutN1, FinN1;
    } cas[] = {
        {{2024, 2, 1}, {2024, 2, 29}, {2023, 2, 1}, {2023, 2, 28}},
        {{2024, 3, 1}, {2025, 2, 28}, {2023, 3, 1}, {2024, 2, 28}},
        {{2024, 2, 29}, {2024, 12, 31}, {2023, 2, 28}, {2023, 12, 31}},
        {{2024, 3, 29}, {2024, 6, 28}, {2023, 3, 29}, {2023, 6, 28}},
        {{2026, 1, 1}, {2026, 12, 31}, {2025, 1, 1}, {2025, 12, 31}},
    };
    for (const auto& c : cas) {
        const TPeriodesEtat p = PeriodesEtat(c.Debut, c.Fin);
        EXPECT_EQ(p.DebutN1, c.DebutN1) << c.Debut.toString().toStdString();
        EXPECT_EQ(p.FinN1, c.FinN1) << c.Fin.toString().toStdString();
    }
}

// Only the last three digits are set apart, hence "1234 568", and below a thousand the separator
// stays as a space, " 250". Halves round away from zero, 12.5 giving 13. What rounds to zero is
// left empty: -0.4 has no text in units but "- 0,40" with cents.
TEST(FormatsEtats, AmountsAreWrittenAsTheStatementsPatternsWriteThem)
{
    const struct {
        double Valeur;
        QString Unites, Centimes;
    } cas[] = {
        {1234567.5, QStringLiteral("1234 568"), QStringLiteral("1234 567,50")},
        {-2500, QStringLiteral("(2 500)"), QStringLiteral("-2 500,00")},
        {-100, QStringLiteral("( 100)"), QStringLiteral("- 100,00")},
        {250, QStringLiteral(" 250"), QStringLiteral(" 250,00")},
        {200, QStringLiteral(" 200"), QStringLiteral(" 200,00")},
        {1234.567, QStringLiteral("1 235"), QStringLiteral("1 234,57")},
        {12.5, QStringLiteral(" 13"), QStringLiteral(" 12,50")},
        {0, QString(), QString()},
        {0.004, QString(), QString()},
        {-0.4, QString(), QStringLiteral("- 0,40")},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(TexteUnites(c.Valeur), c.Unites) << c.Valeur;
        EXPECT_EQ(TexteCentimes(c.Valeur), c.Centimes) << c.Valeur;
    }
}

} // namespace
