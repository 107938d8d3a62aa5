/*
 * Checks French phone numbers and returns the refusal to display, or an empty string when the
 * input is accepted. The public functions differ in wording and expected form, and hand the number
 * check to ErreurNumero, which tests the length first and then the opening digits. Prefixes are
 * checked separately, so a caller wanting both rules makes both calls.
 */
#include "NumeroTelephone.h"

#include <QStringList>

namespace {

// Nom names the number in both refusals; with its national 0 the number is 10 digits long and
// its first two are checked, else 9 and the first one. Nationaux writes the first digits
// accepted as the national number begins.
QString ErreurNumero(const QString& Prefixe, const QString& Numero, TGenreTelephone Genre, bool AvecZero, const QString& NomLongueur,
    const QString& NomDebut, bool Nationaux)
{
    if (Numero.isEmpty() || Prefixe != QStringLiteral("+33"))
        return {};
    if (Numero.size() != (AvecZero ? 10 : 9))
        return AvecZero
            ? QStringLiteral("Vous n'avez pas saisi 10 chiffres pour le n° de %1, veuillez vérifier votre saisie").arg(NomLongueur)
            : QStringLiteral("Vous devez saisir 9 chiffres pour le n° de %1 lorsque le préfixe est +33 (France), veuillez vérifier votre saisie")
                  .arg(NomLongueur);
    // Landlines and faxes share one set of opening digits.
    const QString chiffres = Genre == TGenreTelephone::Portable ? QStringLiteral("67") : QStringLiteral("1234589");
    // The length test above guarantees that both positions exist. With the leading 0, mobile
    // "0612345678" passes because its second character, 6, is in "67"; without it, "612345678"
    // passes on its first.
    const bool accepte = AvecZero ? Numero.front() == QLatin1Char('0') && chiffres.contains(Numero.at(1)) : chiffres.contains(Numero.front());
    if (accepte)
        return {};
    QStringList debuts;
    for (const QChar chiffre : chiffres)
        debuts << (Nationaux ? QStringLiteral("0") : QString()) + chiffre;
    // Joins all but the last with commas: a mobile gives "6 ou 7", or "06 ou 07" when Nationaux is
    // set.
    const QString liste = QStringList(debuts.mid(0, debuts.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" ou ") + debuts.last();
    return QStringLiteral("Un numéro de %1 français (+33) doit commencer par %2, veuillez vérifier votre saisie").arg(NomDebut, liste);
}

QString Nom(TGenreTelephone Genre)
{
    return Genre == TGenreTelephone::Portable ? QStringLiteral("téléphone portable") : QStringLiteral("téléphone fixe");
}

} // namespace

QString ErreurPrefixeTelephone(const QString& Prefixe)
{
    if (!Prefixe.isEmpty() && !Prefixe.startsWith(QLatin1Char('+')))
        return QStringLiteral("Le premier caractère du prefixe téléphonique doit être un +, veuillez vérifier votre saisie");
    return {};
}

QString ErreurNumeroTelephone(const QString& Prefixe, const QString& Numero, TGenreTelephone Genre, TChiffresFixe Chiffres)
{
    // The customers' fax is a landline to its first digits; the national form names a landline's
    // digits only.
    const QString longueur = Genre == TGenreTelephone::Fax ? QStringLiteral("téléphone du fax") : Nom(Genre);
    // Nine digits are required even with TChiffresFixe::National, which changes only how the
    // message lists the openings.
    return ErreurNumero(
        Prefixe, Numero, Genre, false, longueur, Nom(Genre), Chiffres == TChiffresFixe::National && Genre != TGenreTelephone::Portable);
}

QString ErreurNumeroFournisseur(const QString& Prefixe, const QString& Numero, TGenreTelephone Genre, TFormeNumero Forme)
{
    const QString nom = Genre == TGenreTelephone::Fax ? QStringLiteral("fax") : Nom(Genre);
    const bool avecZero = Forme == TFormeNumero::AvecZero;
    // Here the form decides both the length required and the way openings are written, so the two
    // agree.
    return ErreurNumero(Prefixe, Numero, Genre, avecZero, nom, nom, avecZero);
}

QString ErreurPrefixeFax(const QString& Prefixe)
{
    if (!Prefixe.isEmpty() && !Prefixe.startsWith(QLatin1Char('+')))
        return QStringLiteral("Le premier caractère du prefixe téléphonique (Fax) doit être un +, veuillez vérifier votre saisie");
    return {};
}

QString ErreurNumeroFax(const QString& Prefixe, const QString& Numero)
{
    // The two refusals name the number differently: "fax" for its length, "téléphone fax" for its
    // opening.
    return ErreurNumero(Prefixe, Numero, TGenreTelephone::Fax, false, QStringLiteral("fax"), QStringLiteral("téléphone fax"), false);
}
