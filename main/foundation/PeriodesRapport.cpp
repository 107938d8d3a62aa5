/*
 * Compares the preset's text with each known name in turn and returns the first and last day, both
 * included. Weeks, months, quarters and calendar years are worked out from the day passed in,
 * while the fiscal year ignores that day and returns the shared bounds DebutExerciceCourant and
 * FinExerciceCourant.
 */
#include "PeriodesRapport.h"

#include "Globales.h"
#include "UStdDate.h"

namespace {

// Only the month and year of Premier count; the year is needed for the length of February.
QDate FinDeMois(const QDate& Premier)
{
    return QDate(Premier.year(), Premier.month(), NbrJoursDansMois(Premier.month(), Premier.year()));
}

// The quarter that holds the day: its first day and its last.
TPeriodeRapport Trimestre(const QDate& Jour)
{
    // The integer division drops the months past the quarter's start: August gives (8 - 1) / 3 * 3
    // + 1 = 7, so 1 July, and two months more lead to 30 September.
    const QDate debut(Jour.year(), (Jour.month() - 1) / 3 * 3 + 1, 1);
    return {debut, FinDeMois(debut.addMonths(2))};
}

} // namespace

std::optional<TPeriodeRapport> PeriodeRapport(const QString& Periode, const QDate& Aujourdhui)
{
    const int y = Aujourdhui.year();
    // Today is counted on top of the n days: 30 on 31 March runs from 1 March, 31 days in all.
    const auto derniersJours = [&](quint16 n) { return TPeriodeRapport{SoustractionJoursDate(n, Aujourdhui), Aujourdhui}; };
    const QDate lundi = DatePremierJourSemaine(Aujourdhui);
    if (Periode == PeriodeExerciceEnCours)
        return TPeriodeRapport{DebutExerciceCourant, FinExerciceCourant};
    if (Periode == QStringLiteral("30 derniers jours"))
        return derniersJours(30);
    if (Periode == QStringLiteral("60 derniers jours"))
        return derniersJours(60);
    if (Periode == QStringLiteral("90 derniers jours"))
        return derniersJours(90);
    if (Periode == QStringLiteral("365 derniers jours"))
        return derniersJours(365);
    if (Periode == QStringLiteral("Année courante"))
        return TPeriodeRapport{QDate(y, 1, 1), QDate(y, 12, 31)};
    if (Periode == QStringLiteral("Année dernière"))
        return TPeriodeRapport{QDate(y - 1, 1, 1), QDate(y - 1, 12, 31)};
    if (Periode == QStringLiteral("Aujourd'hui"))
        return TPeriodeRapport{Aujourdhui, Aujourdhui};
    if (Periode == QStringLiteral("Cette semaine"))
        return TPeriodeRapport{lundi, AdditionJoursDate(6, lundi)};
    if (Periode == QStringLiteral("Hier")) {
        const QDate hier = SoustractionJoursDate(1, Aujourdhui);
        return TPeriodeRapport{hier, hier};
    }
    if (Periode == QStringLiteral("Mois dernier")) {
        const QDate debut = DateMoisPrecedent(Aujourdhui);
        return TPeriodeRapport{debut, FinDeMois(debut)};
    }
    if (Periode == QStringLiteral("Mois en cours")) {
        const QDate debut(y, Aujourdhui.month(), 1);
        return TPeriodeRapport{debut, FinDeMois(debut)};
    }
    if (Periode == QStringLiteral("Semaine dernière"))
        return TPeriodeRapport{SoustractionJoursDate(7, lundi), SoustractionJoursDate(1, lundi)};
    // The day before the current quarter always falls in the previous one, even across a year: 10
    // February 2024 gives 31 December 2023, hence October to December 2023.
    if (Periode == QStringLiteral("Trimestre dernier"))
        return Trimestre(Trimestre(Aujourdhui).Debut.addDays(-1));
    if (Periode == QStringLiteral("Trimestre courant"))
        return Trimestre(Aujourdhui);
    // The match is exact, so a difference of case or spacing also ends here.
    return std::nullopt;
}
