/*
 * Checks that PeriodeRapport turns a French period label and a given day into the right first and
 * last day. A table holds each label with its day and expected dates, and one loop runs through
 * it; the day is an argument, so these results don't depend on the clock. A second test feeds
 * texts that match no label and must give an empty optional.
 */
#include "Globales.h"
#include "PeriodesRapport.h"

#include <gtest/gtest.h>

namespace {

// Both dates belong to the period, so a single day such as "Hier" has the same date in Debut and
// Fin.
struct CasPeriode {
    const char* Periode;
    QDate Aujourdhui;
    QDate Debut;
    QDate Fin;
};

} // namespace

TEST(PeriodesRapport, EachPresetGivesItsDaysFromAFixedToday)
{
    // The expected dates of "Exercice en cours" are these two globals, so they must be set before
    // the loop runs.
    DebutExerciceCourant = QDate(2025, 4, 1);
    FinExerciceCourant = QDate(2026, 3, 31);
    // "30 derniers jours" goes back 30 days and keeps today too, 31 dates in all: from 1 March
    // 2026, 28 days back is 1 February and 2 more give 30 January.
    const CasPeriode cas[] = {
        {"Exercice en cours", QDate(2026, 2, 15), QDate(2025, 4, 1), QDate(2026, 3, 31)},
        {"30 derniers jours", QDate(2026, 3, 1), QDate(2026, 1, 30), QDate(2026, 3, 1)},
        {"60 derniers jours", QDate(2026, 3, 1), QDate(2025, 12, 31), QDate(2026, 3, 1)},
        {"90 derniers jours", QDate(2026, 3, 1), QDate(2025, 12, 1), QDate(2026, 3, 1)},
        {"365 derniers jours", QDate(2024, 3, 1), QDate(2023, 3, 2), QDate(2024, 3, 1)},
        {"Année courante", QDate(2026, 2, 15), QDate(2026, 1, 1), QDate(2026, 12, 31)},
        {"Année dernière", QDate(2026, 2, 15), QDate(2025, 1, 1), QDate(2025, 12, 31)},
        {"Aujourd'hui", QDate(2026, 2, 15), QDate(2026, 2, 15), QDate(2026, 2, 15)},
        {"Hier", QDate(2026, 1, 1), QDate(2025, 12, 31), QDate(2025, 12, 31)},
        // 11 March 2026 is a Wednesday; a Sunday belongs to the week that began on the Monday before.
        {"Cette semaine", QDate(2026, 3, 11), QDate(2026, 3, 9), QDate(2026, 3, 15)},
        {"Cette semaine", QDate(2026, 3, 15), QDate(2026, 3, 9), QDate(2026, 3, 15)},
        {"Semaine dernière", QDate(2026, 3, 11), QDate(2026, 3, 2), QDate(2026, 3, 8)},
        {"Semaine dernière", QDate(2026, 1, 1), QDate(2025, 12, 22), QDate(2025, 12, 28)},
        {"Mois dernier", QDate(2026, 1, 20), QDate(2025, 12, 1), QDate(2025, 12, 31)},
        {"Mois dernier", QDate(2024, 3, 31), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {"Mois en cours", QDate(2028, 2, 10), QDate(2028, 2, 1), QDate(2028, 2, 29)},
        {"Mois en cours", QDate(2027, 2, 10), QDate(2027, 2, 1), QDate(2027, 2, 28)},
        {"Trimestre dernier", QDate(2026, 2, 15), QDate(2025, 10, 1), QDate(2025, 12, 31)},
        {"Trimestre dernier", QDate(2026, 5, 31), QDate(2026, 1, 1), QDate(2026, 3, 31)},
        {"Trimestre dernier", QDate(2026, 9, 30), QDate(2026, 4, 1), QDate(2026, 6, 30)},
        {"Trimestre dernier", QDate(2026, 10, 1), QDate(2026, 7, 1), QDate(2026, 9, 30)},
        {"Trimestre courant", QDate(2026, 2, 15), QDate(2026, 1, 1), QDate(2026, 3, 31)},
        {"Trimestre courant", QDate(2026, 8, 1), QDate(2026, 7, 1), QDate(2026, 9, 30)},
        {"Trimestre courant", QDate(2026, 12, 31), QDate(2026, 10, 1), QDate(2026, 12, 31)},
        {"30 derniers jours", QDate(2024, 3, 15), QDate(2024, 2, 14), QDate(2024, 3, 15)},
        {"365 derniers jours", QDate(2024, 3, 15), QDate(2023, 3, 16), QDate(2024, 3, 15)},
        // 1 March of a leap year: 30 days back crosses a February of 29 days.
        {"30 derniers jours", QDate(2024, 3, 1), QDate(2024, 1, 31), QDate(2024, 3, 1)},
        {"Semaine dernière", QDate(2026, 3, 15), QDate(2026, 3, 2), QDate(2026, 3, 8)},
        {"Trimestre dernier", QDate(2026, 1, 5), QDate(2025, 10, 1), QDate(2025, 12, 31)},
    };
    for (const CasPeriode& c : cas) {
        const auto periode = PeriodeRapport(QString::fromUtf8(c.Periode), c.Aujourdhui);
        // ASSERT leaves the test here, because reading Debut from an empty optional is undefined.
        ASSERT_TRUE(periode.has_value()) << c.Periode;
        // Several rows share a label, so the day is printed as well to tell which one failed.
        EXPECT_EQ(periode->Debut, c.Debut) << c.Periode << " " << c.Aujourdhui.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(periode->Fin, c.Fin) << c.Periode << " " << c.Aujourdhui.toString(Qt::ISODate).toStdString();
    }
}

TEST(PeriodesRapport, AnotherTextLeavesTheDates)
{
    // The match is exact: a doubled space, another case or a missing accent is enough to refuse a
    // label.
    for (const char* texte : {"", "Trimestre  dernier", "trimestre dernier", "Semaine derniere", "TRIMESTRE COURANT"})
        EXPECT_FALSE(PeriodeRapport(QString::fromUtf8(texte), QDate(2026, 2, 15)).has_value()) << texte;
}
