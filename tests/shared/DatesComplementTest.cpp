// The add-on's calendar routines of its planning: weeks of a year and of a month.
#include "UStdDate.h"

#include <gtest/gtest.h>

namespace {

// Checks the week and date routines against hand-picked cases and against Qt's own ISO week
// numbers. NumeroSemaineInverse takes a week and a year, writes the Monday and the Sunday through
// its last two arguments and returns whether that year has the week. Fixed cases cover the turns
// of the year, then a sweep from 2000 to 2040 compares every accepted day with QDate::weekNumber.
// The remaining tests cover the rank of a weekday in its month, the Sunday ending a week, and the
// later and earlier of two dates.
TEST(DatesComplement, NumeroSemaineInverseGivesMondayAndSunday)
{
    const struct {
        int semaine;
        int annee;
        bool existe;
        QDate debut;
        QDate fin;
    } cas[] = {
        {1, 2024, true, {2024, 1, 1}, {2024, 1, 7}}, // 1 January a Monday
        {1, 2021, true, {2021, 1, 4}, {2021, 1, 10}}, // 1 January a Friday
        {53, 2020, true, {2020, 12, 28}, {2021, 1, 3}},
        {53, 2021, false, {2022, 1, 3}, {2022, 1, 9}}, // no week 53: its would-be Monday follows 28 December
        {1, 2025, true, {2024, 12, 30}, {2025, 1, 5}}, // 1 January a Wednesday
        {52, 2021, true, {2021, 12, 27}, {2022, 1, 2}},
    };
    for (const auto& c : cas) {
        QDate debut;
        QDate fin;
        EXPECT_EQ(NumeroSemaineInverse(c.semaine, c.annee, debut, fin), c.existe) << c.semaine << "/" << c.annee;
        // The dates are compared even when the answer is false: week 53 of 2021 is refused, yet 3
        // to 9 January 2022 is written.
        EXPECT_EQ(debut, c.debut) << c.semaine << "/" << c.annee;
        EXPECT_EQ(fin, c.fin) << c.semaine << "/" << c.annee;
    }
}

TEST(DatesComplement, WeeksOutsideOneToFiftyThreeLeaveTheDates)
{
    // Numbers outside 1 to 53 must leave both arguments as they were, unlike a week 53 the year
    // lacks, which still writes its dates.
    for (int semaine : {0, -1, 54}) {
        QDate debut(2000, 6, 15);
        QDate fin(2000, 6, 16);
        EXPECT_FALSE(NumeroSemaineInverse(semaine, 2024, debut, fin)) << semaine;
        EXPECT_EQ(debut, QDate(2000, 6, 15));
        EXPECT_EQ(fin, QDate(2000, 6, 16));
    }
}

// Every week the routine accepts is the ISO week Qt gives its days, and every ISO week of a year
// is accepted.
TEST(DatesComplement, NumeroSemaineInverseAgreesWithIsoWeeks)
{
    for (int annee = 2000; annee <= 2040; ++annee) {
        int semainesAcceptees = 0;
        for (int semaine = 1; semaine <= 53; ++semaine) {
            QDate debut;
            QDate fin;
            if (!NumeroSemaineInverse(semaine, annee, debut, fin))
                continue;
            ++semainesAcceptees;
            int anneeIso = 0;
            ASSERT_EQ(debut.dayOfWeek(), 1);
            ASSERT_EQ(debut.daysTo(fin), 6);
            for (QDate d = debut; d <= fin; d = d.addDays(1)) {
                // weekNumber also gives the ISO year, which can differ from the calendar year: 30
                // December 2024 is in week 1 of 2025.
                ASSERT_EQ(d.weekNumber(&anneeIso), semaine) << d.toString(Qt::ISODate).toStdString();
                ASSERT_EQ(anneeIso, annee) << d.toString(Qt::ISODate).toStdString();
            }
        }
        int anneeIso = 0;
        // 28 December is always in the last ISO week, so its number is the count of weeks: 53 for
        // 2020, 52 for 2021.
        const int derniere = QDate(annee, 12, 28).weekNumber(&anneeIso);
        EXPECT_EQ(semainesAcceptees, derniere) << annee;
    }
}

TEST(DatesComplement, SemaineduJourDansleMoisCountsTheSameWeekdaysSinceTheFirst)
{
    // The expected rank is (day - 1) / 7 + 1 in whole numbers: day 7 gives 1, day 8 gives 2, day
    // 29 gives 5.
    const struct {
        QDate date;
        int rang;
    } cas[] = {
        {{2026, 12, 1}, 1},
        {{2026, 12, 7}, 1},
        {{2026, 12, 8}, 2},
        {{2026, 12, 15}, 3}, // the third Tuesday of December 2026
        {{2024, 2, 29}, 5},
        {{2026, 12, 31}, 5},
    };
    for (const auto& c : cas)
        EXPECT_EQ(SemaineduJourDansleMois(c.date), c.rang) << c.date.toString(Qt::ISODate).toStdString();
}

TEST(DatesComplement, DateDernierJourSemaineIsTheSundayTimeKept)
{
    const QTime heure(14, 35, 10);
    EXPECT_EQ(DateDernierJourSemaine(QDateTime(QDate(2026, 12, 20), heure)), QDateTime(QDate(2026, 12, 20), heure)); // a Sunday
    // 14 December 2026 is a Monday, so the result is six days later at the same time.
    EXPECT_EQ(DateDernierJourSemaine(QDateTime(QDate(2026, 12, 14), heure)), QDateTime(QDate(2026, 12, 20), heure));
    EXPECT_EQ(DateDernierJourSemaine(QDate(2026, 12, 31)), QDate(2027, 1, 3));
}

TEST(DatesComplement, LaterAndEarlierOfTwoDates)
{
    // Both fall on the same day, so only the time of day can decide.
    const QDateTime matin(QDate(2026, 3, 2), QTime(8, 0));
    const QDateTime soir(QDate(2026, 3, 2), QTime(18, 0));
    EXPECT_EQ(max2Dates(matin, soir), soir);
    EXPECT_EQ(max2Dates(soir, matin), soir);
    EXPECT_EQ(min2Dates(matin, soir), matin);
    EXPECT_EQ(min2Dates(soir, matin), matin);
    EXPECT_EQ(max2Dates(QDate(2026, 1, 1), QDate(2025, 12, 31)), QDate(2026, 1, 1));
    EXPECT_EQ(min2Dates(QDate(2026, 1, 1), QDate(2025, 12, 31)), QDate(2025, 12, 31));
}

} // namespace
