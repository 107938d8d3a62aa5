/*
 * Checks a phone entry in two independent steps, the prefix by itself and then the number under
 * it, and returns the French text to show, where an empty string means accepted.
 */
#include "NumeroTelephone.h"

QString ErreurPrefixeTelephone(const QString& Prefixe)
{
    if (!Prefixe.isEmpty() && !Prefixe.startsWith(QLatin1Char('+')))
        return QStringLiteral("Le premier caractère du prefixe téléphonique doit être un +, veuillez vérifier votre saisie");
    return {};
}

QString ErreurNumeroTelephone(const QString& Prefixe, const QString& Numero, TGenreTelephone Genre, TChiffresFixe Chiffres)
{
    // This exit covers both the optional phone and foreign prefixes, so the rules below apply
    // under +33 alone.
    if (Numero.isEmpty() || Prefixe != QStringLiteral("+33"))
        return {};
    if (Numero.size() != 9) {
        const QString genre = Genre == TGenreTelephone::Fixe ? QStringLiteral("téléphone fixe")
            : Genre == TGenreTelephone::Fax                  ? QStringLiteral("téléphone du fax")
                                                             : QStringLiteral("téléphone portable");
        return QStringLiteral("Vous devez saisir 9 chiffres pour le n° de %1 lorsque le préfixe est +33 (France), veuillez vérifier votre saisie")
            .arg(genre);
    }
    // The length test above guarantees nine characters, so there is a first one to read.
    const QChar premier = Numero.front();
    if (Genre == TGenreTelephone::Portable) {
        // With +33, "612345678" passes here as Portable; the same text as Fixe or Fax is refused
        // below, because 6 is not in "1234589".
        if (premier != QLatin1Char('6') && premier != QLatin1Char('7'))
            return QStringLiteral("Un numéro de téléphone portable français (+33) doit commencer par 6 ou 7, veuillez vérifier votre saisie");
    } else if (!QStringLiteral("1234589").contains(premier)) {
        // Chiffres changes the wording only: the leading 0 of the National text is never part of
        // Numero.
        return Chiffres == TChiffresFixe::National
            ? QStringLiteral(
                "Un numéro de téléphone fixe français (+33) doit commencer par 01, 02, 03, 04, 05, 08 ou 09, veuillez vérifier votre saisie")
            : QStringLiteral("Un numéro de téléphone fixe français (+33) doit commencer par 1, 2, 3, 4, 5, 8 ou 9, veuillez vérifier votre saisie");
    }
    return {};
}
