/*
 * Rounds amounts on their decimal digits, pads text to a length, checks mandatory fields and turns
 * seconds into hours. DecimalArrondi does the rounding as text and arrondi turns its digits back
 * into a double, so the two agree. The field checks return true for a missing value, after the
 * error box, and write to the field only through EcrireTexteNettoye.
 */
#include "UPaiCom1Commun.h"

#include "DataSet.h"
#include "Field.h"
#include "Messages.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

const QString MessageNombreTropGrand = QStringLiteral("Opération impossible, nombre trop grand");

// Trimmed, then Car added one at a time on one side up to the length. An empty Car would never
// reach it: the trimmed text comes back as it is.
QString Completer(const QString& Texte, int Longueur, const QString& Car, bool aDroite)
{
    QString t = Texte.trimmed();
    if (Car.isEmpty())
        return t;
    // A Car of several characters can pass the length: "xy" padded to 5 with "ab" goes from 2 to 4
    // to 6 characters.
    while (t.size() < Longueur)
        t = aDroite ? t + Car : Car + t;
    return t;
}

} // namespace

bool TDecimalArrondi::EstNul() const
{
    const auto zero = [](char c) { return c == '0'; };
    return std::all_of(Entiers.begin(), Entiers.end(), zero) && std::all_of(Decimales.begin(), Decimales.end(), zero);
}

std::optional<TDecimalArrondi> DecimalArrondi(double x, int n)
{
    if (!std::isfinite(x) || n < 0)
        return std::nullopt;

    // "d.dddddddddddddde±xx": 15 significant digits, correctly rounded from the binary value.
    char texte[40];
    const char* debut = texte;
    const char* fin = std::to_chars(texte, texte + sizeof texte, std::fabs(x), std::chars_format::scientific, 14).ptr;
    const char* e = std::find(debut, fin, 'e');
    // The text is one digit, a point, then the other digits, so index 1 is skipped.
    // std::from_chars accepts no plus sign, which is why the exponent's sign is read apart.
    std::string chiffres(1, texte[0]);
    chiffres.append(debut + 2, e);
    const bool exposantNegatif = e[1] == '-';
    int exposant = 0;
    std::from_chars(e + 2, fin, exposant);
    // Number of digits before the decimal point: 2.675 has exponent 0 and gives 1; 0.005 has
    // exponent -3 and gives -2, hence two zeros ahead of its digits in fraction.
    const int avantPoint = (exposantNegatif ? -exposant : exposant) + 1;
    const int nbChiffres = int(chiffres.size());

    std::string entiers;
    std::string fraction;
    if (avantPoint <= 0) {
        fraction = std::string(-avantPoint, '0') + chiffres;
    } else if (avantPoint >= nbChiffres) {
        entiers = chiffres + std::string(avantPoint - nbChiffres, '0');
    } else {
        entiers = chiffres.substr(0, avantPoint);
        fraction = chiffres.substr(avantPoint);
    }
    // Guarantees that fraction[n], the digit that decides the rounding, exists.
    if (int(fraction.size()) < n + 1)
        fraction.resize(n + 1, '0');

    std::string garde = entiers + fraction.substr(0, n);
    // The carry runs left through the nines: 9.999 to 2 decimals keeps "999", turns it into "000",
    // then gains a 1 to make "1000", split below into "10" and "00". When nothing is kept, as for
    // 0.5 to 0 decimals, the 1 is inserted alone.
    if (fraction[n] >= '5') {
        int i = int(garde.size()) - 1;
        while (i >= 0 && garde[i] == '9')
            garde[i--] = '0';
        if (i < 0)
            garde.insert(garde.begin(), '1');
        else
            ++garde[i];
    }

    TDecimalArrondi resultat;
    resultat.Negatif = std::signbit(x);
    resultat.Decimales = garde.substr(garde.size() - n);
    resultat.Entiers = garde.substr(0, garde.size() - n);
    resultat.Entiers.erase(0, resultat.Entiers.find_first_not_of('0'));
    return resultat;
}

double arrondi(double x, int n)
{
    // Infinities leave here too. NaN is not equal to itself, so it goes on and ends at the error
    // box.
    if (x == std::trunc(x))
        return x;

    const auto d = DecimalArrondi(x, n);
    // Gives a plain 0.0 rather than a negative zero, for instance for -0.001 to 2 decimals.
    if (d && d->EstNul())
        return 0.0;

    // The rounding counts units of the n-th decimal in a 64-bit integer, as the amounts need.
    std::int64_t unites = 0;
    std::int64_t unite = 1;
    // 10^18 fits in a signed 64-bit integer and 10^19 does not. A count of units that is too large
    // is caught below by the error code of std::from_chars.
    bool possible = d.has_value() && n <= 18;
    if (possible) {
        const std::string chiffres = d->Entiers + d->Decimales;
        possible = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), unites).ec == std::errc();
        for (int i = 0; i < n; ++i)
            unite *= 10;
    }
    if (!possible) {
        MessageDlgErreur(MessageNombreTropGrand);
        return x;
    }
    const double valeur = double(unites) / double(unite);
    return d->Negatif ? -valeur : valeur;
}

QString StrFill(const QString& Texte, int Longueur)
{
    const QString t = Texte.trimmed();
    return t.size() >= Longueur ? t : QString(Longueur - t.size(), QLatin1Char('0')) + t;
}

QString StrFillEntier(qlonglong Nombre, int Longueur)
{
    return StrFill(QString::number(Nombre), Longueur);
}

void MessageChampObligatoire(const TField& Champ)
{
    MessageDlgErreur(QStringLiteral("Le champ \"%1\" est obligatoire").arg(QStringLiteral("<B>") + Champ.DisplayLabel() + QStringLiteral("</B>")));
}

namespace {

// Blanks are cleared only from a record being edited, where the field can take them.
void EcrireTexteNettoye(TField& Champ, const QString& texte)
{
    const TDataSetState etat = Champ.DataSet().State();
    if ((etat == dsEdit || etat == dsInsert) && !Champ.ReadOnly && Champ.AsString() != texte)
        Champ.SetAsString(texte);
}

} // namespace

bool ErreurChampAlphaNonRenseigne(TField& Champ)
{
    const QString texte = Champ.AsString().trimmed();
    if (!texte.isEmpty())
        return false;
    EcrireTexteNettoye(Champ, texte);
    MessageChampObligatoire(Champ);
    return true;
}

bool ErreurChampNumNonRenseigne(TField& Champ)
{
    const QString texte = Champ.AsString().trimmed();
    // AsFloat is reached only for a text that is not blank, so a blank never goes through the
    // number conversion.
    if (!texte.isEmpty() && Champ.AsFloat() != 0.0)
        return false;
    MessageChampObligatoire(Champ);
    EcrireTexteNettoye(Champ, texte);
    return true;
}

QString StrFillCar(const QString& Texte, int Longueur, const QString& Car)
{
    return Completer(Texte, Longueur, Car, false);
}

QString StrFillCarDroite(const QString& Texte, int Longueur, const QString& Car)
{
    return Completer(Texte, Longueur, Car, true);
}

QString SupprimerCotesChaine(const QString& Texte)
{
    return QString(Texte).remove(QLatin1Char('"'));
}

double Duree(int ValeurDebut, int ValeurFin)
{
    const int d = ValeurFin - ValeurDebut;
    // The integer divisions drop the seconds and 60.0 keeps the fraction of an hour: 9000 seconds
    // give 2 + 30 / 60.0 = 2.5.
    return d / 3600 + ((d % 3600) / 60) / 60.0;
}

QString ConvIntHH(int Valeur)
{
    const int h = Valeur / 3600;
    const int m = (Valeur % 3600) / 60;
    if (h < 0)
        return {};
    // Leftover seconds are already gone when the wording is chosen: 3659 gives h = 1 and m = 0, so
    // "1h00", while 3660 gives "1 h et 1 min".
    if (h == 0)
        return QString::number(m) + QStringLiteral("min");
    if (m == 0)
        return h == 1 ? QStringLiteral("1h00") : QString::number(h) + QStringLiteral(" h");
    return QString::number(h) + QStringLiteral(" h et ") + QString::number(m) + QStringLiteral(" min");
}
