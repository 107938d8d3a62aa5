/*
 * Turns a bank account identifier into a string of digits and reduces it modulo 97, refusing
 * non-numeric bank, branch or key parts before any arithmetic.
 */
#include "CleRIB.h"

#include "UPaiCom1.h"

namespace {

constexpr int ChiffresCompte = 11;

// The digit of each upper-case letter, A to Z.
constexpr char ChiffresLettres[] = "12345678912345678923456789";

} // namespace

QString CompteRIBEnChiffres(const QString& Compte)
{
    // Starts as eleven zeros filled from the right: "12-AB" gives 2, 1, nothing, 2, 1, hence
    // 00000001212.
    QString chiffres(ChiffresCompte, QLatin1Char('0'));
    int place = ChiffresCompte;
    for (auto c = Compte.crbegin(); c != Compte.crend() && place > 0; ++c) {
        if (c->isDigit() && c->unicode() < 128)
            chiffres[--place] = *c;
        else if (*c >= QLatin1Char('A') && *c <= QLatin1Char('Z'))
            chiffres[--place] = QLatin1Char(ChiffresLettres[c->unicode() - 'A']);
    }
    return chiffres;
}

bool EstNumerique(const QString& Texte)
{
    if (Texte.isEmpty())
        return false;
    for (const QChar c : Texte)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

std::optional<int> ResteCleRIB(const QString& Banque, const QString& Guichet, const QString& Compte, const QString& Cle)
{
    if (!EstNumerique(Banque) || !EstNumerique(Guichet) || !EstNumerique(Cle))
        return std::nullopt;
    const QString identifiant = StrFill(Banque, 5) + StrFill(Guichet, 5) + CompteRIBEnChiffres(Compte) + StrFill(Cle, 2);
    int reste = 0;
    // The 23 digits overflow a 64-bit integer, so the remainder is carried digit by digit; it
    // stays below 97 and each step below 970.
    for (const QChar c : identifiant)
        reste = (reste * 10 + (c.unicode() - '0')) % 97;
    return reste;
}
