#pragma once
// Calendar arithmetic of both programs: the report, import and dashboard screens, and the add-on's
// planning. Each routine takes a date or a
// date and time: a count comes before the date, a start date before an end date. Results built
// from a year, a month and a day carry no time of day; the others keep the time of their argument.
// A result beyond the years 1 to 9999 raises EConvertError.

#include <QDate>
#include <QDateTime>

// First day of the month before (January gives December of the year before) and after.
QDate DateMoisPrecedent(const QDate& D);
QDate DateMoisSuivant(const QDate& D);

quint16 Annee(const QDate& D);
quint16 Mois(const QDate& D);
// Monday 1 to Sunday 7.
quint16 JourSemaine(const QDate& D);
// ISO 8601 week number, 1 to 53.
quint16 NumeroSemaine(const QDate& D);

// The Monday of its week, time of day kept.
QDateTime DatePremierJourSemaine(const QDateTime& D);

// 29 for February of a leap year; 0 for a month outside 1 to 12.
quint16 NbrJoursDansMois(quint16 Mois, quint16 Annee);
bool AnneeBissextile(quint16 Annee);

// Weeks from Debut to Fin: 52 a year plus the difference of the week numbers, one less unless the
// end's day of the month is after the start's; 0 when Debut is not before Fin, and never below 0.
quint16 NbreSemainesEntre2Dates(const QDateTime& Debut, const QDateTime& Fin);
// Days from Debut to Fin, both counted; each whole year in between counts 365 days, leap or not.
// 0 when Debut is after Fin.
int NbreJoursEntre2Dates(const QDateTime& Debut, const QDateTime& Fin);
// Calendar months from Debut to Fin, both counted, whatever the days (31/01 to 01/02 gives 2);
// 0 when Debut is not before Fin.
int NbreMoisEntre2Dates(const QDateTime& Debut, const QDateTime& Fin);

// N months later or earlier, the day clamped to the length of the month reached.
QDate AdditionMoisDate(int N, const QDate& D);
QDate SoustractionMoisDate(quint16 N, const QDate& D);
// N days later or earlier.
QDate AdditionJoursDate(quint16 N, const QDate& D);
QDate SoustractionJoursDate(quint16 N, const QDate& D);

// The later (or earlier) of two dates; either when they are equal.
QDateTime max2Dates(const QDateTime& D1, const QDateTime& D2);
QDateTime min2Dates(const QDateTime& D1, const QDateTime& D2);

// The rank of its weekday in its month: the third Tuesday gives 3.
quint16 SemaineduJourDansleMois(const QDate& D);
// The Sunday of its week, time of day kept.
QDateTime DateDernierJourSemaine(const QDateTime& D);

// The Monday and the Sunday of week ss of year aaaa (ISO weeks). False, with the dates left as
// they are, for a week outside 1 to 53; false also for week 53 of a year that has none (its Monday
// would come after 28 December), the dates then being those of the week that follows week 52.
bool NumeroSemaineInverse(int ss, int aaaa, QDate& DateDeb, QDate& DateFin);

// The same routines on a date and time.
inline QDateTime DateMoisPrecedent(const QDateTime& D)
{
    return DateMoisPrecedent(D.date()).startOfDay();
}
inline QDateTime DateMoisSuivant(const QDateTime& D)
{
    return DateMoisSuivant(D.date()).startOfDay();
}
inline quint16 Annee(const QDateTime& D)
{
    return Annee(D.date());
}
inline quint16 Mois(const QDateTime& D)
{
    return Mois(D.date());
}
inline quint16 JourSemaine(const QDateTime& D)
{
    return JourSemaine(D.date());
}
inline quint16 NumeroSemaine(const QDateTime& D)
{
    return NumeroSemaine(D.date());
}
inline QDateTime AdditionMoisDate(int N, const QDateTime& D)
{
    return AdditionMoisDate(N, D.date()).startOfDay();
}
inline QDateTime SoustractionMoisDate(quint16 N, const QDateTime& D)
{
    return SoustractionMoisDate(N, D.date()).startOfDay();
}
inline QDateTime AdditionJoursDate(quint16 N, const QDateTime& D)
{
    return AdditionJoursDate(N, D.date()).startOfDay();
}
inline QDateTime SoustractionJoursDate(quint16 N, const QDateTime& D)
{
    return SoustractionJoursDate(N, D.date()).startOfDay();
}

inline QDate max2Dates(const QDate& D1, const QDate& D2)
{
    return max2Dates(D1.startOfDay(), D2.startOfDay()).date();
}
inline QDate min2Dates(const QDate& D1, const QDate& D2)
{
    return min2Dates(D1.startOfDay(), D2.startOfDay()).date();
}

// And those that look at the time of day, on plain dates (at midnight).
inline QDate DatePremierJourSemaine(const QDate& D)
{
    return DatePremierJourSemaine(D.startOfDay()).date();
}
inline quint16 NbreSemainesEntre2Dates(const QDate& Debut, const QDate& Fin)
{
    return NbreSemainesEntre2Dates(Debut.startOfDay(), Fin.startOfDay());
}
inline int NbreJoursEntre2Dates(const QDate& Debut, const QDate& Fin)
{
    return NbreJoursEntre2Dates(Debut.startOfDay(), Fin.startOfDay());
}
inline int NbreMoisEntre2Dates(const QDate& Debut, const QDate& Fin)
{
    return NbreMoisEntre2Dates(Debut.startOfDay(), Fin.startOfDay());
}
inline QDate DateDernierJourSemaine(const QDate& D)
{
    return DateDernierJourSemaine(D.startOfDay()).date();
}
