#include "ClientMail.h"

#include "AppSettings.h"

namespace {

// xdg-email returns at once when the mail program was already running; when it starts the
// program itself it may wait for it to end, and the compose window is then in the user's hands.
constexpr int DelaiReponseMs = 3000;

QString ProgrammeMail()
{
    const auto registre = OuvrirRegistre();
    return registre->value(QStringLiteral("Installation/ProgrammeMail"), QStringLiteral("xdg-email")).toString();
}

QStringList Adresses(const MessageMail& message)
{
    const QString liste = message.AdresseDestinataire.trimmed().isEmpty() ? message.NomDestinataire : message.AdresseDestinataire;
    QStringList adresses;
    for (const QString& morceau : liste.split(QLatin1Char(';'))) {
        const QString adresse = morceau.trimmed();
        if (!adresse.isEmpty())
            adresses << adresse;
    }
    return adresses;
}

QString TexteCodeSortie(int code)
{
    switch (code) {
    case 2:
        return QStringLiteral("Une pièce jointe du message est introuvable.");
    case 3:
        return QStringLiteral("Aucun logiciel de messagerie n'est configuré sur ce poste.");
    case 4:
        return QStringLiteral("Votre logiciel de messagerie n'a pas pu ouvrir le message.");
    case 5:
        return QStringLiteral("Une pièce jointe du message ne peut pas être lue.");
    default:
        return QString();
    }
}

} // namespace

ResultatProgramme OuvrirMessageMail(const MessageMail& Message)
{
    const QStringList adresses = Adresses(Message);
    for (const QString& adresse : adresses) {
        // The program would take such an address for one of its options (another attachment...).
        if (adresse.startsWith(QLatin1Char('-'))) {
            ResultatProgramme refus;
            refus.Erreur = QStringLiteral("L'adresse du destinataire \"") + adresse + QStringLiteral("\" n'est pas valide.");
            return refus;
        }
    }
    QStringList arguments{QStringLiteral("--utf8")};
    if (!Message.Sujet.isEmpty())
        arguments << QStringLiteral("--subject") << Message.Sujet;
    if (!Message.Corps.isEmpty())
        arguments << QStringLiteral("--body") << Message.Corps;
    for (const QString& piece : Message.PiecesJointes)
        arguments << QStringLiteral("--attach") << piece;
    for (const QString& adresse : adresses) {
        if (Message.ClasseDestinataire == ClasseDestinataireCopie)
            arguments << QStringLiteral("--cc");
        else if (Message.ClasseDestinataire == ClasseDestinataireCopieCachee)
            arguments << QStringLiteral("--bcc");
        arguments << adresse;
    }
    ResultatProgramme resultat = LancerProgramme(ProgrammeMail(), arguments, DelaiReponseMs, ApresDelai::LaisserTourner);
    const QString precision = TexteCodeSortie(resultat.CodeSortie);
    if (!precision.isEmpty())
        resultat.Erreur = precision;
    return resultat;
}
