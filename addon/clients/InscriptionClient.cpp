/*
 * Builds the registration request, sends it to the service and records the answer. The body is
 * built twice by CorpsInscription: once complete for the service, once with masked bank details
 * for the journal and the answer table. A successful answer gives the client identifier, which is
 * stored and returned; otherwise ReadJSON saves the errors and writes them to the journal, which
 * is then offered to the user. Refus shows its message before aborting, so a caller that catches
 * EAbort has nothing left to tell.
 */
#include "InscriptionClient.h"

#include "ConseilsUrssaf.h"
#include "DbError.h"
#include "EtatsDemandesPaiement.h"
#include "FormatsUrssaf.h"
#include "Horloge.h"
#include "MBaseFactDevComplement.h"
#include "Messages.h"
#include "Query.h"
#include "TransactionGuard.h"
#include "UClassesDates.h"
#include "UPaiCom1Commun.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <vector>

namespace {

// Left-padded with zeros to that length; a longer text stays whole, an empty one empty.
QString Complete(const QString& Texte, int Longueur)
{
    // A commune number "56" completed to 3 gives "056".
    return Texte.trimmed().isEmpty() ? QString() : StrFill(Texte, Longueur);
}

// The length and the last four characters stay visible, enough to recognise an account: "ABCDFRPP"
// becomes "****FRPP". A text of four characters or fewer is returned whole.
QString Masquer(const QString& Texte)
{
    const QString t = Texte.trimmed();
    return t.size() <= 4 ? t : QString(t.size() - 4, QLatin1Char('*')) + t.right(4);
}

// Being noreturn, it can end a branch without a return statement after it; the code that follows
// may rely on the refused case being gone.
[[noreturn]] void Refus(const QString& Message)
{
    MessageDlgErreur(Message);
    Abort();
}

// The default value is itself used: it is the single row, with order 1 and empty texts, recorded
// for a successful answer.
struct TRetour {
    int Ordre = 1;
    QString Code, Message, Description;
};

// The answer rows of one call, in one transaction.
void EnregistrerRetours(const QString& CodeClient, int Id, const QDateTime& Moment, const QString& Envoye, int Statut, const QString& TexteStatut,
    const std::vector<TRetour>& Retours)
{
    TDatabase& base = Complement::MdBaseFactDev->VaDovuzADO;
    // Either all the errors of an answer are stored or none. The rows share the client, the ID and
    // the moment, and ORDER_ID tells them apart.
    TTransactionGuard garde(base);
    TQuery insertion;
    insertion.SetDatabase(&base);
    insertion.SetSQL(QStringLiteral("INSERT INTO SAP_INSCLI_RETOUR (CLI_CODE, ID, ORDER_ID, DATE_DDE_INSCRIPTION, DATA_SEND, STATUT_RETOUR, "
                                    "STATUT_RETOUR_LIB, CODE_MESSAGE_ERREUR, MESSAGE_ERREUR, DESCRIPTION) VALUES (:CLI_CODE, :ID, :ORDER_ID, "
                                    ":DATE_DDE_INSCRIPTION, :DATA_SEND, :STATUT_RETOUR, :STATUT_RETOUR_LIB, :CODE_MESSAGE_ERREUR, "
                                    ":MESSAGE_ERREUR, :DESCRIPTION)"));
    for (const TRetour& retour : Retours) {
        insertion.ParamByName(QStringLiteral("CLI_CODE")).SetValue(CodeClient);
        insertion.ParamByName(QStringLiteral("ID")).SetValue(Id);
        insertion.ParamByName(QStringLiteral("ORDER_ID")).SetValue(retour.Ordre);
        insertion.ParamByName(QStringLiteral("DATE_DDE_INSCRIPTION")).SetValue(Moment);
        // The texts are cut to fixed lengths here and below, so a long message can lose its end in
        // the table; ReadJSON hands the full text to the journal.
        insertion.ParamByName(QStringLiteral("DATA_SEND")).SetValue(Envoye.left(1000));
        insertion.ParamByName(QStringLiteral("STATUT_RETOUR")).SetValue(Statut);
        insertion.ParamByName(QStringLiteral("STATUT_RETOUR_LIB")).SetValue(TexteStatut.left(50));
        insertion.ParamByName(QStringLiteral("CODE_MESSAGE_ERREUR")).SetValue(retour.Code.left(60));
        insertion.ParamByName(QStringLiteral("MESSAGE_ERREUR")).SetValue(retour.Message.left(255));
        insertion.ParamByName(QStringLiteral("DESCRIPTION")).SetValue(retour.Description.left(255));
        insertion.ExecSQL();
    }
    garde.Commit();
}

} // namespace

bool IbanValide(const QString& Iban)
{
    const QString iban = Iban.simplified().remove(QLatin1Char(' ')).toUpper();
    // The four leading characters plus 11 to 30 others make a total length of 15 to 34. The
    // pattern also guarantees that the loop below meets only A to Z and 0 to 9.
    static const QRegularExpression forme(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{11,30}$"));
    if (!forme.match(iban).hasMatch())
        return false;
    int reste = 0;
    // The standard check moves the country and key to the end, reads letters as 10 to 35 and
    // expects the whole number to leave 1 when divided by 97.
    for (QChar c : iban.mid(4) + iban.left(4)) {
        const int valeur = c.isDigit() ? c.unicode() - '0' : c.unicode() - 'A' + 10;
        // Keeping only the remainder avoids a number too long for any integer type. A letter adds
        // two digits, hence the factor 100: from 5, "F" (15) gives 515 % 97 = 30, while the digit
        // 7 gives 57.
        reste = (reste * (valeur < 10 ? 10 : 100) + valeur) % 97;
    }
    return reste == 1;
}

bool BicValide(const QString& Bic)
{
    // Six letters, two letters or digits, then an optional block of three: 8 or 11 characters
    // pass, 10 do not.
    static const QRegularExpression forme(QStringLiteral("^[A-Z]{4}[A-Z]{2}[A-Z0-9]{2}([A-Z0-9]{3})?$"));
    return forme.match(Bic.trimmed().toUpper()).hasMatch();
}

// It doubles as a check, since it refuses a bad street number or birth date before building
// anything. Masque changes only the BIC and the IBAN.
TValeurJSON CorpsInscription(const TInscriptionClient& Client, bool Masque)
{
    const QString numeroVoie = Client.NumeroVoie.trimmed();
    bool nombre = !numeroVoie.isEmpty();
    // isDigit also accepts the digits of other scripts, so the limit of 128 keeps ASCII ones only.
    // "12" passes and "12B" is refused, the letter having its own member; an empty number is
    // allowed and is passed as an empty text, not as zero.
    for (QChar c : numeroVoie)
        nombre = nombre && c.isDigit() && c.unicode() < 128;
    if (!numeroVoie.isEmpty() && !nombre)
        Refus(NumeroVoieRefuse);
    const QDate naissance = DateTapee(Client.DateNaissance.trimmed());
    if (!naissance.isValid())
        Refus(QStringLiteral("La date de naissance de votre client n'est pas une date valide, veuillez vérifier votre saisie"));

    auto texte = [](const QString& t) { return TValeurJSON(t.trimmed()); };
    TValeurJSON adresse = TValeurJSON::Objet();
    // The padding restores a lost leading zero: "1004" becomes "01004".
    adresse.Membre(QStringLiteral("codeCommune"), Complete(Client.CodeCommune, 5))
        .Membre(QStringLiteral("codePays"), QStringLiteral("99100"))
        .Membre(QStringLiteral("codePostal"), texte(Client.CodePostal))
        .Membre(QStringLiteral("codeTypeVoie"), texte(Client.CodeTypeVoie))
        .Membre(QStringLiteral("complement"), texte(Client.Complement))
        .Membre(QStringLiteral("lettreVoie"), texte(Client.LettreVoie))
        .Membre(QStringLiteral("libelleVoie"), texte(Client.LibelleVoie))
        .Membre(QStringLiteral("lieuDit"), texte(Client.LieuDit))
        .Membre(QStringLiteral("numeroVoie"), nombre ? TValeurJSON(numeroVoie.toDouble()) : TValeurJSON(QString()))
        .Membre(QStringLiteral("libelleCommune"), texte(Client.LibelleCommune));
    TValeurJSON banque = TValeurJSON::Objet();
    banque.Membre(QStringLiteral("bic"), Masque ? Masquer(Client.Bic) : Client.Bic.trimmed())
        .Membre(QStringLiteral("iban"), Masque ? Masquer(Client.Iban) : Client.Iban.trimmed())
        .Membre(QStringLiteral("titulaire"), texte(Client.Titulaire));
    TValeurJSON lieu = TValeurJSON::Objet();
    lieu.Membre(QStringLiteral("codePaysNaissance"), texte(Client.CodePaysNaissance));
    // Without a commune code the birth place holds the country alone, which is the case after
    // ActiverCommune has cleared the commune.
    if (!Client.CodeCommuneNaissance.trimmed().isEmpty()) {
        // Commune and department are each brought to three characters, so "75" is sent as "075".
        lieu.Membre(QStringLiteral("communeNaissance"),
                TValeurJSON::Objet()
                    .Membre(QStringLiteral("codeCommune"), Complete(Client.CodeCommuneNaissance, 3))
                    .Membre(QStringLiteral("libelleCommune"), texte(Client.LibelleCommuneNaissance)))
            .Membre(QStringLiteral("departementNaissance"), Complete(Client.DepartementNaissance, 3));
    }
    TValeurJSON corps = TValeurJSON::Objet();
    corps.Membre(QStringLiteral("adresseMail"), texte(Client.AdresseMail))
        .Membre(QStringLiteral("adressePostale"), adresse)
        .Membre(QStringLiteral("civilite"), texte(Client.Civilite))
        .Membre(QStringLiteral("coordonneeBancaire"), banque)
        .Membre(QStringLiteral("dateNaissance"), FormaterDateJSON(naissance))
        .Membre(QStringLiteral("lieuNaissance"), lieu)
        .Membre(QStringLiteral("nomNaissance"), texte(Client.NomNaissance))
        .Membre(QStringLiteral("nomUsage"), texte(Client.NomUsage))
        .Membre(QStringLiteral("numeroTelephonePortable"), texte(Client.TelephonePortable))
        .Membre(QStringLiteral("prenoms"), texte(Client.Prenoms));
    return corps;
}

QString incrireclient(const TServiceUrssaf& Service, const QString& CodeClient, const QString& Jeton, const TInscriptionClient& Client)
{
    // The body is built before the journal is opened, so a refusal here leaves no journal entry.
    const TValeurJSON corps = CorpsInscription(Client);
    // Only this masked version goes to the journal and the DATA_SEND column; the full body is used
    // for the call alone.
    const QString montre = CorpsInscription(Client, true).MisEnPage();
    const TJournalUrssaf journal(LogInscriptionClient);
    journal.EnTete(TitreInscriptionClient);
    journal.Ligne(montre);

    const TReponseHttp reponse
        = AppelUrssaf(Service, TOperationUrssaf::Inscription, "POST", CheminInscription, Jeton, corps.Compact().toUtf8());
    const QString texteStatut = QString::fromUtf8(reponse.TexteStatut);
    TEtatsDemandesPaiement etats(Complement::MdBaseFactDev->VaDovuzADO);
    if (SuiteStatut(TOperationUrssaf::Inscription, reponse) == TSuiteUrssaf::Lire) {
        const QString idClient = LireReponseUrssaf(reponse).toObject().value(QStringLiteral("idClient")).toString();
        // The answer is recorded before the identifier is examined, so an answer without one still
        // leaves its row.
        EnregistrerRetours(CodeClient, etats.ID_SAP_RETOUR(CodeClient), Maintenant(), montre, reponse.Statut, texteStatut, {TRetour{}});
        if (idClient.isEmpty())
            Refus(UrssafIllisible);
        // If the identifier cannot be stored, the caller gets the same empty result as for a
        // refusal and no success message is shown.
        if (!etats.Maj_ID_Client_URSSAF(CodeClient, idClient))
            return {};
        MessageDlgInfo(QStringLiteral("L'inscription de votre client a été réalisée avec succès, vous pouvez l'informer qu'il va recevoir un "
                                      "courriel pour valider son inscription"));
        return idClient;
    }
    // ReadJSON comes first because it fills the journal whose file ProposerErreurs is given. If it
    // refuses the answer, the EAbort skips that offer.
    ReadJSON(LireReponseUrssaf(reponse), CodeClient, texteStatut, montre, journal, reponse.Statut);
    ProposerErreurs(reponse, journal.Fichier(), TitreErreursInscription);
    return {};
}

void ReadJSON(const QJsonValue& Reponse, const QString& CodeClient, const QString& TexteStatut, const QString& Envoye, const TJournalUrssaf& Journal,
    int Statut)
{
    // All errors are read before anything is written, so one malformed error refuses the whole
    // answer with no row stored.
    std::vector<TRetour> retours;
    // A single error may come alone, outside an array.
    const QJsonArray erreurs = Reponse.isArray() ? Reponse.toArray() : QJsonArray{Reponse};
    for (const QJsonValue& erreur : erreurs) {
        // A value that is not an object becomes an empty one and fails the member test below, so a
        // null or plain text answer is refused as unreadable.
        const QJsonObject objet = erreur.toObject();
        for (const char* membre : {"code", "message", "description"})
            if (!objet.contains(QLatin1String(membre)))
                Refus(UrssafIllisible);
        // The order is the number of errors already held plus one, so the first gets 1 and the
        // second 2.
        retours.push_back({static_cast<int>(retours.size()) + 1, TexteFormeJSON(objet.value(QStringLiteral("code"))),
            TexteFormeJSON(objet.value(QStringLiteral("message"))), TexteFormeJSON(objet.value(QStringLiteral("description")))});
    }
    TEtatsDemandesPaiement etats(Complement::MdBaseFactDev->VaDovuzADO);
    EnregistrerRetours(CodeClient, etats.ID_SAP_RETOUR(CodeClient), Maintenant(), Envoye, Statut, TexteStatut, retours);
    // The journal is written after the rows are committed; each error is followed by the advice
    // chosen from its code.
    for (const TRetour& retour : retours) {
        Journal.Ligne(retour.Code);
        Journal.Ligne(retour.Message);
        Journal.Ligne(retour.Description);
        for (const QString& conseil : ConseilsInscription(retour.Code))
            Journal.Ligne(conseil);
    }
}
