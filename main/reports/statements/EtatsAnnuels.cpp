/*
 * Derives comparison dates and turns amounts into text without keeping any state; TexteUnites and
 * TexteCentimes only fix the options of TexteEtat.
 */
#include "EtatsAnnuels.h"

#include "UPaiCom1.h"

#include <cmath>

QDate DateAnneePrecedente(const QDate& Jour)
{
    if (!Jour.isValid())
        return {};
    // The year before a leap year is never one, so keeping the 29th would build an invalid date.
    const int jour = Jour.month() == 2 && Jour.day() == 29 ? 28 : Jour.day();
    return QDate(Jour.year() - 1, Jour.month(), jour);
}

TPeriodesEtat PeriodesEtat(const QDate& Debut, const QDate& Fin)
{
    return {Debut, Fin, DateAnneePrecedente(Debut), DateAnneePrecedente(Fin)};
}

QString TexteEtat(double Valeur, int Decimales, TNegatif Negatif, const QString& Zero)
{
    const double arrondie = arrondi(Valeur, Decimales);
    QString chiffres = QString::number(std::fabs(arrondie), 'f', Decimales);
    // Testing the written digits catches values such as -0.3 at no decimals, which would otherwise
    // print as a negative zero.
    if (chiffres.toDouble() == 0)
        return Zero;
    const qsizetype virgule = Decimales > 0 ? chiffres.indexOf(QLatin1Char('.')) : chiffres.size();
    QString entier = chiffres.left(virgule);
    const QString decimales = Decimales > 0 ? QLatin1Char(',') + chiffres.mid(virgule + 1) : QString();
    // For "42" the position is held at 0, giving " 42".
    entier.insert(std::max<qsizetype>(0, entier.size() - 3), QLatin1Char(' '));
    const QString texte = entier + decimales;
    if (arrondie > 0)
        return texte;
    return Negatif == TNegatif::Parentheses ? QLatin1Char('(') + texte + QLatin1Char(')') : QLatin1Char('-') + texte;
}

QString TexteUnites(double Valeur)
{
    return TexteEtat(Valeur, 0, TNegatif::Parentheses);
}

QString TexteCentimes(double Valeur)
{
    return TexteEtat(Valeur, 2, TNegatif::Moins);
}
