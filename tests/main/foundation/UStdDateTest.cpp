#include "UStdDate.h"

#include "DbError.h"

#include <gtest/gtest.h>

namespace {

TEST(UStdDate, WeekNumbersOfTheYearEnds)
{
    EXPECT_EQ(NumeroSemaine(QDate(2021, 1, 1)), 53); // a Friday
    EXPECT_EQ(NumeroSemaine(QDate(2025, 12, 29)), 1); // 31 December 2025 is a Wednesday
    EXPECT_EQ(NumeroSemaine(QDate(2026, 12, 31)), 53);
    EXPECT_EQ(NumeroSemaine(QDate(2012, 12, 31)), 1); // a Monday of a leap year begun on a Sunday
    EXPECT_EQ(NumeroSemaine(QDate(2024, 1, 1)), 1);
    EXPECT_EQ(NumeroSemaine(QDate(2023, 1, 1)), 52); // a Sunday
    EXPECT_EQ(NumeroSemaine(QDateTime(QDate(2021, 1, 4), QTime(23, 59))), 1);
}

// The week numbers of every day of half a century are those of ISO 8601 as Qt computes them.
TEST(UStdDate, WeekNumbersFollowIso8601)
{
    for (QDate d = QDate(1995, 1, 1); d <= QDate(2045, 12, 31); d = d.addDays(1))
        ASSERT_EQ(NumeroSemaine(d), d.weekNumber()) << d.toString(Qt::ISODate).toStdString();
}

TEST(UStdDate, DaysOfTheWeek)
{
    EXPECT_EQ(JourSemaine(QDate(2024, 3, 17)), 7); // Sunday
    EXPECT_EQ(JourSemaine(QDate(2024, 3, 11)), 1); // Monday
    EXPECT_EQ(DatePremierJourSemaine(QDate(2024, 3, 17)), QDate(2024, 3, 11));
    EXPECT_EQ(DatePremierJourSemaine(QDate(2024, 3, 11)), QDate(2024, 3, 11));
    EXPECT_EQ(DatePremierJourSemaine(QDate(2024, 1, 3)), QDate(2024, 1, 1));
    EXPECT_EQ(DatePremierJourSemaine(QDateTime(QDate(2024, 3, 1), QTime(14, 30))), QDateTime(QDate(2024, 2, 26), QTime(14, 30)));
    EXPECT_EQ(Annee(QDate(2024, 3, 17)), 2024);
    EXPECT_EQ(Mois(QDateTime(QDate(2024, 3, 17), QTime(8, 0))), 3);
}

TEST(UStdDate, MonthLengthsAndLeapYears)
{
    EXPECT_EQ(NbrJoursDansMois(2, 2000), 29);
    EXPECT_EQ(NbrJoursDansMois(2, 1900), 28);
    EXPECT_EQ(NbrJoursDansMois(2, 2024), 29);
    EXPECT_EQ(NbrJoursDansMois(2, 2023), 28);
    EXPECT_EQ(NbrJoursDansMois(0, 2024), 0);
    EXPECT_EQ(NbrJoursDansMois(13, 2024), 0);
    for (int annee = 1890; annee <= 2110; ++annee) {
        EXPECT_EQ(AnneeBissextile(quint16(annee)), QDate::isLeapYear(annee)) << annee;
        for (int mois = 1; mois <= 12; ++mois)
            EXPECT_EQ(NbrJoursDansMois(quint16(mois), quint16(annee)), QDate(annee, mois, 1).daysInMonth());
    }
}

TEST(UStdDate, NeighbourMonths)
{
    EXPECT_EQ(DateMoisPrecedent(QDate(2024, 1, 15)), QDate(2023, 12, 1));
    EXPECT_EQ(DateMoisPrecedent(QDate(2024, 3, 31)), QDate(2024, 2, 1));
    EXPECT_EQ(DateMoisSuivant(QDate(2024, 12, 31)), QDate(2025, 1, 1));
    EXPECT_EQ(DateMoisSuivant(QDate(2024, 1, 31)), QDate(2024, 2, 1));
    EXPECT_EQ(DateMoisSuivant(QDateTime(QDate(2024, 5, 20), QTime(9, 15))), QDate(2024, 6, 1).startOfDay());
}

TEST(UStdDate, DaysBetweenCountEachYearInBetweenAs365)
{
    EXPECT_EQ(NbreJoursEntre2Dates(QDate(2024, 5, 10), QDate(2024, 5, 10)), 1);
    EXPECT_EQ(NbreJoursEntre2Dates(QDate(2024, 1, 1), QDate(2024, 12, 31)), 366);
    EXPECT_EQ(NbreJoursEntre2Dates(QDate(2023, 12, 15), QDate(2025, 1, 15)), 397); // 2024 counts 365
    EXPECT_EQ(NbreJoursEntre2Dates(QDate(2024, 2, 10), QDate(2024, 3, 5)), 25);
    EXPECT_EQ(NbreJoursEntre2Dates(QDate(2024, 5, 11), QDate(2024, 5, 10)), 0);
    EXPECT_EQ(NbreJoursEntre2Dates(QDateTime(QDate(2024, 5, 10), QTime(10, 0)), QDateTime(QDate(2024, 5, 10), QTime(9, 0))), 0);

    // Against the calendar: the true count less one day per 29 February of the years in between.
    for (QDate debut = QDate(2019, 11, 3); debut <= QDate(2021, 3, 1); debut = debut.addDays(13))
        for (QDate fin = debut; fin <= QDate(2030, 6, 30); fin = fin.addDays(37)) {
            int fevriers29 = 0;
            for (int a = debut.year() + 1; a < fin.year(); ++a)
                fevriers29 += QDate::isLeapYear(a) ? 1 : 0;
            ASSERT_EQ(NbreJoursEntre2Dates(debut, fin), debut.daysTo(fin) + 1 - fevriers29)
                << debut.toString(Qt::ISODate).toStdString() << " " << fin.toString(Qt::ISODate).toStdString();
        }
}

TEST(UStdDate, MonthsBetweenIgnoreTheDays)
{
    EXPECT_EQ(NbreMoisEntre2Dates(QDate(2024, 5, 10), QDate(2024, 5, 10)), 0);
    EXPECT_EQ(NbreMoisEntre2Dates(QDate(2024, 1, 31), QDate(2024, 2, 1)), 2);
    EXPECT_EQ(NbreMoisEntre2Dates(QDate(2024, 11, 15), QDate(2025, 2, 15)), 4);
    EXPECT_EQ(NbreMoisEntre2Dates(QDate(2024, 3, 1), QDate(2024, 2, 1)), 0);
    // From 1 January at midnight to that morning: one month begun.
    EXPECT_EQ(NbreMoisEntre2Dates(QDate(2024, 1, 1).startOfDay(), QDateTime(QDate(2024, 1, 1), QTime(10, 0))), 1);
}

TEST(UStdDate, WeeksBetweenCompareDaysOfTheMonth)
{
    EXPECT_EQ(NbreSemainesEntre2Dates(QDate(2024, 1, 10), QDate(2024, 1, 10)), 0);
    EXPECT_EQ(NbreSemainesEntre2Dates(QDate(2024, 1, 1), QDate(2024, 1, 8)), 1);
    EXPECT_EQ(NbreSemainesEntre2Dates(QDate(2024, 1, 10), QDate(2024, 2, 5)), 3);
    EXPECT_EQ(NbreSemainesEntre2Dates(QDate(2024, 1, 10), QDate(2024, 2, 14)), 5);
    EXPECT_EQ(NbreSemainesEntre2Dates(QDate(2023, 6, 5), QDate(2024, 6, 10)), 53);
    EXPECT_EQ(NbreSemainesEntre2Dates(QDate(2024, 2, 1), QDate(2024, 1, 1)), 0);
    // Wednesday 31 January and Thursday 1 February share a week: no week, not minus one.
    EXPECT_EQ(NbreSemainesEntre2Dates(QDate(2024, 1, 31), QDate(2024, 2, 1)), 0);
}

TEST(UStdDate, MonthStepsClampTheDay)
{
    EXPECT_EQ(AdditionMoisDate(1, QDate(2023, 1, 31)), QDate(2023, 2, 28));
    EXPECT_EQ(AdditionMoisDate(1, QDate(2024, 1, 31)), QDate(2024, 2, 29));
    EXPECT_EQ(AdditionMoisDate(2, QDate(2024, 11, 15)), QDate(2025, 1, 15));
    EXPECT_EQ(AdditionMoisDate(1, QDate(2024, 8, 31)), QDate(2024, 9, 30));
    EXPECT_EQ(AdditionMoisDate(0, QDate(2024, 8, 31)), QDate(2024, 8, 31));
    EXPECT_EQ(AdditionMoisDate(12, QDate(2024, 12, 5)), QDate(2025, 12, 5));
    EXPECT_EQ(SoustractionMoisDate(1, QDate(2024, 3, 31)), QDate(2024, 2, 29));
    EXPECT_EQ(SoustractionMoisDate(3, QDate(2023, 5, 31)), QDate(2023, 2, 28));
    EXPECT_EQ(SoustractionMoisDate(1, QDate(2024, 1, 15)), QDate(2023, 12, 15));
    EXPECT_EQ(SoustractionMoisDate(13, QDate(2024, 1, 15)), QDate(2022, 12, 15));
    EXPECT_EQ(SoustractionMoisDate(12, QDate(2024, 1, 15)), QDate(2023, 1, 15));
    EXPECT_EQ(AdditionMoisDate(1, QDateTime(QDate(2024, 1, 31), QTime(18, 0))), QDate(2024, 2, 29).startOfDay());

    // Qt's own month steps clamp the day the same way.
    for (QDate d = QDate(2019, 1, 1); d <= QDate(2021, 12, 31); d = d.addDays(1))
        for (int n : {1, 2, 3, 6, 11, 12, 13, 25}) {
            ASSERT_EQ(AdditionMoisDate(n, d), d.addMonths(n)) << d.toString(Qt::ISODate).toStdString() << " + " << n;
            ASSERT_EQ(SoustractionMoisDate(quint16(n), d), d.addMonths(-n)) << d.toString(Qt::ISODate).toStdString() << " - " << n;
        }
}

TEST(UStdDate, DayStepsWalkThroughTheMonths)
{
    EXPECT_EQ(AdditionJoursDate(1, QDate(2024, 12, 31)), QDate(2025, 1, 1));
    EXPECT_EQ(SoustractionJoursDate(5, QDate(2024, 3, 5)), QDate(2024, 2, 29));
    EXPECT_EQ(SoustractionJoursDate(15, QDate(2023, 3, 15)), QDate(2023, 2, 28));
    EXPECT_EQ(SoustractionJoursDate(30, QDate(2024, 3, 15)), QDate(2024, 2, 14));
    EXPECT_EQ(SoustractionJoursDate(365, QDate(2024, 3, 15)), QDate(2023, 3, 16));
    EXPECT_EQ(AdditionJoursDate(65535, QDate(2000, 1, 1)), QDate(2000, 1, 1).addDays(65535));
    EXPECT_EQ(SoustractionJoursDate(0, QDateTime(QDate(2024, 3, 5), QTime(7, 0))), QDate(2024, 3, 5).startOfDay());
}

TEST(UStdDate, ResultsBeyondTheYear9999AreRefused)
{
    EXPECT_THROW(AdditionMoisDate(1, QDate(9999, 12, 15)), EConvertError);
    EXPECT_THROW(DateMoisSuivant(QDate(9999, 12, 15)), EConvertError);
    EXPECT_THROW(AdditionJoursDate(1, QDate(9999, 12, 31)), EConvertError);
    EXPECT_THROW(SoustractionJoursDate(1, QDate(1, 1, 1)), EConvertError);
    EXPECT_EQ(AdditionMoisDate(1, QDate(9999, 11, 30)), QDate(9999, 12, 30));
}

} // namespace
