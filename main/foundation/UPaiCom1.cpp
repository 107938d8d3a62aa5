/*
 * Builds the small texts the screens display, such as month names and durations, and runs plain
 * checks on typed text. The functions are independent and keep no state: each works from its
 * arguments alone.
 */
#include "UPaiCom1.h"

#include "Field.h"

QString NomMois(int Mois)
{
    static const char* const noms[]
        = {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Aout", "Septembre", "Octobre", "Novembre", "Décembre"};
    if (Mois < 1 || Mois > 12)
        return {};
    return QString::fromUtf8(noms[Mois - 1]);
}

// An invalid date has month 0, which NomMois turns into an empty text.
QString NomMoisDate(const QDate& D)
{
    return NomMois(D.month());
}

bool EmailValide(const QString& Texte)
{
    const int l = int(Texte.size());
    // Positions below are 1-based, as the rule is stated.
    for (int p = 1; p <= l - 5; ++p) {
        if (Texte[p - 1] != QLatin1Char('@'))
            continue;
        for (int q = p + 1; q <= l - 2; ++q)
            if (Texte[q - 1] == QLatin1Char('.'))
                return true;
    }
    return false;
}

bool ChampPlein(const TField& Champ, const QString& TexteSaisi)
{
    const int position = Champ.Size();
    // Only that one character is looked at: for a size of 5, "AB123" passes, "AB12" does not.
    return position >= 1 && position <= TexteSaisi.size() && !TexteSaisi[position - 1].isSpace();
}

QString SupprimerEspaces(const QString& Texte)
{
    return QString(Texte).remove(QLatin1Char(' '));
}

QString VirguleEnEspace(const QString& Texte)
{
    return QString(Texte).replace(QLatin1Char(','), QLatin1Char(' '));
}

QString ConvIntHeures(int Secondes)
{
    const int h = Secondes / 3600;
    // Leftover seconds are dropped: 7559 gives 2 hours and 5 minutes.
    const int m = (Secondes % 3600) / 60;
    if (h < 0)
        return {};
    const QString minutes = QString::number(m) + (m == 1 ? QStringLiteral(" minute") : QStringLiteral(" minutes"));
    if (h == 0)
        return minutes;
    const QString heures = QString::number(h) + (h == 1 ? QStringLiteral(" heure") : QStringLiteral(" heures"));
    return m == 0 ? heures : heures + QStringLiteral(" et ") + minutes;
}
