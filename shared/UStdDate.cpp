/*
 * Computes months, weeks and day counts on calendar dates. Dates rebuilt from a year, a month and
 * a day pass through EncoderDate, which throws when they are not valid; DateBornee first clamps
 * the day to the month. Week numbers and their inverse both start from LundiSemaine1, so they
 * agree on where week 1 begins. The counts between two dates test their order first and return 0
 * when it is reversed.
 */
#include "UStdDate.h"

#include "DbError.h"

#include <algorithm>

namespace {

// Entry 0 lets months 1 to 12 index the table directly and gives month 0 a length of 0.
constexpr quint16 JoursDansMois[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

QDate EncoderDate(int annee, int mois, int jour)
{
    const QDate d(annee, mois, jour);
    // QDate itself accepts years outside 1 to 9999, so isValid alone would let them through.
    if (!d.isValid() || annee < 1 || annee > 9999)
        throw EConvertError(QStringLiteral("La date calculée n'est pas une date correcte"));
    return d;
}

QDate DateBornee(int annee, int mois, int jour)
{
    // A year out of range gets length 0, hence day 0, which EncoderDate rejects; testing it first
    // keeps the quint16 cast from wrapping. Within range, 31 April becomes 30 April.
    const int longueur = annee >= 1 && annee <= 9999 ? NbrJoursDansMois(quint16(mois), quint16(annee)) : 0;
    return EncoderDate(annee, mois, std::min(jour, longueur));
}

QDate DecalageJours(const QDate& D, int jours)
{
    const QDate d = D.addDays(jours);
    return EncoderDate(d.year(), d.month(), d.day());
}

// Week 1 begins on the Monday on or before 1 January when that day is a Monday to a Thursday,
// else on the Monday after it.
QDate LundiSemaine1(int annee)
{
    const QDate premierJanvier(annee, 1, 1);
    // 1 January 2020 is a Wednesday (3), so week 1 begins 2 days earlier, on 30 December 2019; 1
    // January 2021 is a Friday (5), so it begins 3 days later, on 4 January.
    const int j = premierJanvier.dayOfWeek();
    return premierJanvier.addDays(j <= 4 ? 1 - j : 8 - j);
}

} // namespace

QDate DateMoisPrecedent(const QDate& D)
{
    return D.month() == 1 ? EncoderDate(D.year() - 1, 12, 1) : EncoderDate(D.year(), D.month() - 1, 1);
}

QDate DateMoisSuivant(const QDate& D)
{
    return D.month() == 12 ? EncoderDate(D.year() + 1, 1, 1) : EncoderDate(D.year(), D.month() + 1, 1);
}

quint16 Annee(const QDate& D)
{
    return quint16(D.year());
}

quint16 Mois(const QDate& D)
{
    return quint16(D.month());
}

quint16 JourSemaine(const QDate& D)
{
    return quint16(D.dayOfWeek());
}

quint16 NumeroSemaine(const QDate& D)
{
    const qint64 k = LundiSemaine1(D.year()).daysTo(D);
    // The date belongs to the last week of the year before, whose number is that of its 31
    // December: 1 January 2021 has k = -3 and gives 53. Without this test, -3 / 7 would truncate
    // to 0 and give week 1.
    if (k < 0)
        return NumeroSemaine(QDate(D.year() - 1, 12, 31));
    const int numero = int(k / 7) + 1;
    // A year ending on a Monday to a Wednesday gives its last days to week 1 of the next: 30
    // December 2019 counts as 53, but 31 December is a Tuesday, so the answer is 1.
    if (numero == 53 && QDate(D.year(), 12, 31).dayOfWeek() <= 3)
        return 1;
    return quint16(numero);
}

QDateTime DatePremierJourSemaine(const QDateTime& D)
{
    return D.addDays(1 - JourSemaine(D));
}

quint16 NbrJoursDansMois(quint16 Mois, quint16 Annee)
{
    // Must come before the table is read, which has no entry past 12.
    if (Mois > 12)
        return 0;
    return Mois == 2 && AnneeBissextile(Annee) ? 29 : JoursDansMois[Mois];
}

bool AnneeBissextile(quint16 Annee)
{
    return Annee % 4 == 0 && (Annee % 100 != 0 || Annee % 400 == 0);
}

quint16 NbreSemainesEntre2Dates(const QDateTime& Debut, const QDateTime& Fin)
{
    if (!(Debut < Fin))
        return 0;
    const QDate d1 = Debut.date();
    const QDate d2 = Fin.date();
    // From 30 January to 1 February 2024, both in week 5, this gives 0 - 1 = -1; unclamped, the
    // quint16 cast would turn it into 65535.
    const int semaines = (d2.year() - d1.year()) * 52 + NumeroSemaine(d2) - NumeroSemaine(d1) - (d2.day() > d1.day() ? 0 : 1);
    // Two days of one week on either side of a month's end would count -1 week.
    return quint16(std::max(semaines, 0));
}

int NbreJoursEntre2Dates(const QDateTime& Debut, const QDateTime& Fin)
{
    if (Debut > Fin)
        return 0;
    const QDate d1 = Debut.date();
    const QDate d2 = Fin.date();
    const auto longueur = [](int mois, int annee) { return int(NbrJoursDansMois(quint16(mois), quint16(annee))); };
    if (d1.year() == d2.year() && d1.month() == d2.month())
        return d2.day() - d1.day() + 1;

    // The rest of the first month, its start day included: 30 January to 2 March 2024 gives 2,
    // plus 29 for February, plus 2, so 33.
    int jours = longueur(d1.month(), d1.year()) - d1.day() + 1;
    if (d1.year() == d2.year()) {
        for (int m = d1.month() + 1; m < d2.month(); ++m)
            jours += longueur(m, d1.year());
        return jours + d2.day();
    }
    for (int m = d1.month() + 1; m <= 12; ++m)
        jours += longueur(m, d1.year());
    jours += 365 * (d2.year() - d1.year() - 1);
    for (int m = 1; m < d2.month(); ++m)
        jours += longueur(m, d2.year());
    return jours + d2.day();
}

int NbreMoisEntre2Dates(const QDateTime& Debut, const QDateTime& Fin)
{
    if (!(Debut < Fin))
        return 0;
    const QDate d1 = Debut.date();
    const QDate d2 = Fin.date();
    // The + 1 counts the starting month: 30 November 2023 to 2 January 2024 gives 12 + 1 - 11 + 1
    // = 3.
    return (d2.year() - d1.year()) * 12 + d2.month() - d1.month() + 1;
}

QDate AdditionMoisDate(int N, const QDate& D)
{
    const int s = D.month() + N;
    int annee = D.year() + s / 12;
    int mois = s % 12;
    // A remainder of 0 means December, which the division has already counted into the next year:
    // October 2023 plus 2 gives s = 12, then 2024 and 0, corrected to December 2023.
    if (mois == 0) {
        mois = 12;
        --annee;
    }
    return DateBornee(annee, mois, D.day());
}

QDate SoustractionMoisDate(quint16 N, const QDate& D)
{
    if (N < D.month())
        return DateBornee(D.year(), D.month() - N, D.day());
    // Here t is 0 or negative and C++ division truncates toward zero: March 2024 less 5 gives t =
    // -2, so month 10 of 2023; less 15 gives t = -12, so month 12 of 2022.
    const int t = D.month() - N;
    return DateBornee(D.year() + t / 12 - 1, t % 12 + 12, D.day());
}

QDate AdditionJoursDate(quint16 N, const QDate& D)
{
    return DecalageJours(D, N);
}

QDate SoustractionJoursDate(quint16 N, const QDate& D)
{
    return DecalageJours(D, -int(N));
}

QDateTime max2Dates(const QDateTime& D1, const QDateTime& D2)
{
    return D1 > D2 ? D1 : D2;
}

QDateTime min2Dates(const QDateTime& D1, const QDateTime& D2)
{
    return D1 < D2 ? D1 : D2;
}

quint16 SemaineduJourDansleMois(const QDate& D)
{
    // Days 1 to 7 give 1 and days 15 to 21 give 3, whatever weekday the month starts on.
    return quint16((D.day() - 1) / 7 + 1);
}

QDateTime DateDernierJourSemaine(const QDateTime& D)
{
    return D.addDays(7 - JourSemaine(D));
}

bool NumeroSemaineInverse(int ss, int aaaa, QDate& DateDeb, QDate& DateFin)
{
    if (ss < 1 || ss > 53)
        return false;
    const QDate debut = LundiSemaine1(aaaa).addDays(7 * (ss - 1));
    DateDeb = debut;
    DateFin = debut.addDays(6);
    // Week 53 of 2020 begins on 28 December and is accepted; for 2021 the same count reaches 3
    // January 2022 and is refused.
    return ss != 53 || debut <= QDate(aaaa, 12, 28);
}
