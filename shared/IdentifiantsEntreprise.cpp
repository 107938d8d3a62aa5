/*
 * Checks SIRET, SIREN and VAT numbers by their length, their characters and their check digits.
 * The Valide functions answer yes or no, and the Erreur functions build on them to return the
 * message to show, empty when there is nothing to refuse. Both kinds let a blank text through
 * before any other test.
 */
#include "IdentifiantsEntreprise.h"

#include <algorithm>
#include <iterator>

namespace {

bool EstChiffre(QChar c)
{
    // Only ASCII digits count, unlike QChar::isDigit, so subtracting '0' in Luhn stays within 0 to
    // 9.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Luhn test of the first n characters; the doubled digits are those of the positions (from 1)
// whose parity is given. A character that is not a digit, or a missing one, fails the test.
bool Luhn(const QString& Numero, int n, int pariteDoublee)
{
    if (Numero.size() < n)
        return false;
    int somme = 0;
    for (int i = 0; i < n; ++i) {
        const QChar c = Numero.at(i);
        if (!EstChiffre(c))
            return false;
        int chiffre = c.unicode() - '0';
        if ((i + 1) % 2 == pariteDoublee) {
            chiffre *= 2;
            // Same as adding the two digits of the product: 8 doubles to 16, which counts as 7.
            if (chiffre > 9)
                chiffre -= 9;
        }
        somme += chiffre;
    }
    return somme % 10 == 0;
}

bool Blanc(const QString& Numero)
{
    return Numero.trimmed().isEmpty();
}

// Its Luhn sum is 0, so the key test alone would accept it.
const QString QuatorzeZeros = QStringLiteral("00000000000000");

} // namespace

bool NumTVAValide(const QString& Numero)
{
    if (Blanc(Numero))
        return true;
    if (Numero.size() < 13 || Numero == QuatorzeZeros)
        return false;
    const QString siren = Numero.mid(4, 9);
    for (const QChar c : siren)
        if (!EstChiffre(c))
            return false;
    // For the SIREN 123456789 the remainder is 39, and (12 + 117) % 97 gives the key 32. A key
    // below 10 is compared with its leading zero, as "05".
    const int cle = (12 + 3 * int(siren.toLongLong() % 97)) % 97;
    return Numero.mid(2, 2) == QStringLiteral("%1").arg(cle, 2, 10, QLatin1Char('0'));
}

bool SIRETValide(const QString& Numero)
{
    if (Blanc(Numero))
        return true;
    if (Numero.size() < 14 || Numero == QuatorzeZeros)
        return false;
    return Luhn(Numero, 14, 1);
}

bool SIRENValide(const QString& Numero)
{
    if (Blanc(Numero))
        return true;
    // Luhn doubles every second digit from the right: the even positions of 9 digits, the odd ones
    // of a SIRET's 14.
    return Luhn(Numero, 9, 0);
}

QString ErreurSIRET(const QString& Numero)
{
    if (Blanc(Numero))
        return {};
    // SIRETValide only sets a minimum of 14 characters; the exact length is enforced here.
    if (Numero.size() != 14)
        return QStringLiteral("Le numéro de SIRET doit faire 14 caractères");
    if (!SIRETValide(Numero))
        return QStringLiteral("Le numéro de SIRET est incorrect, veuillez vérifier votre saisie.");
    return {};
}

QString ErreurNumTVAIntra(const QString& Numero)
{
    if (Blanc(Numero))
        return {};
    // The characters after the country code: the fewest and the most each country gives.
    struct Pays {
        const char* code;
        int minimum;
        int maximum;
    };
    static constexpr Pays pays[] = {{"AT", 9, 9}, {"BE", 10, 10}, {"BG", 9, 10}, {"CY", 9, 9}, {"CZ", 8, 10}, {"DE", 9, 9}, {"DK", 8, 8},
        {"EE", 9, 9}, {"EL", 9, 9}, {"ES", 9, 9}, {"FI", 8, 8}, {"FR", 11, 11}, {"HR", 11, 11}, {"HU", 8, 8}, {"IE", 8, 9}, {"IT", 11, 11},
        {"LT", 9, 12}, {"LU", 8, 8}, {"LV", 11, 11}, {"MT", 8, 8}, {"NL", 12, 12}, {"PL", 10, 10}, {"PT", 9, 9}, {"RO", 2, 10}, {"SE", 12, 12},
        {"SI", 8, 8}, {"SK", 10, 10}, {"XI", 5, 12}};
    const QString code = Numero.left(2);
    // The comparison is case-sensitive, so "fr" is refused as an unknown country.
    const auto trouve = std::find_if(std::begin(pays), std::end(pays), [&code](const Pays& p) { return code == QLatin1String(p.code); });
    if (trouve == std::end(pays))
        return QStringLiteral("Le numéro de TVA intracommunautaire doit commencer par le code d'un pays de l'Union européenne (FR, DE, BE…), "
                              "veuillez vérifier votre saisie.");
    const QString reste = Numero.mid(2);
    const bool caracteres = std::all_of(reste.begin(), reste.end(), [](QChar c) { return EstChiffre(c) || (c >= u'A' && c <= u'Z'); });
    const bool longueur = reste.size() >= trouve->minimum && reste.size() <= trouve->maximum;
    // Only French numbers have their key verified; for the other countries the characters and the
    // length decide.
    if (!caracteres || !longueur || (code == QLatin1String("FR") && !NumTVAValide(Numero)))
        return QStringLiteral("Le numéro de TVA intracommunautaire est incorrect, veuillez vérifier votre saisie.");
    return {};
}
