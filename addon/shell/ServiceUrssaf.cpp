/*
 * Sends requests to the Urssaf API and decides what an answer's status leads to. AppelUrssaf sends
 * an operation with the token from accestoken; SuiteStatut then either returns the next step or
 * tells the user and aborts. On Lire the caller parses the body with LireReponseUrssaf; on an
 * Erreurs result ProposerErreurs can offer the error journal. The operation given to AppelUrssaf
 * must also go to SuiteStatut, since it shapes both the headers and the messages.
 */
#include "ServiceUrssaf.h"

#include "DbError.h"
#include "FenetresComplement.h"
#include "Messages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString ErreurService = QStringLiteral("Le service API Urssaf indique une erreur : ");
const QString ErreurSecuriteLot = QStringLiteral("Le service API Urssaf indique une erreur de sécurité : ");
const QString FinSecurite = QStringLiteral(" - erreur de sécurité, vous n'êtes pas autorisé à faire ");
const QString FinContact = QStringLiteral(", si le problème persiste contactez l'Urssaf");

const TEchecsService EchecsUrssaf{UrssafInjoignable, UrssafSansReponse, UrssafCertificat, UrssafIllisible};

TReponseHttp Envoyer(const TServiceUrssaf& Service, const TRequeteHttp& Requete)
{
    return EnvoyerService(Service, Requete, EchecsUrssaf);
}

// Builds the message for a refused right. For Inscription and 403 it reads: service error, "403",
// not allowed to make "une inscription client", contact the Urssaf. A batch differs from a single
// payment request only in its opening words, and the remaining operations share the text about
// following up requests.
QString Securite(TOperationUrssaf Operation, int Statut)
{
    const QString statut = QString::number(Statut);
    switch (Operation) {
    case TOperationUrssaf::Inscription:
        return ErreurService + statut + FinSecurite + QStringLiteral("une inscription client") + FinContact;
    case TOperationUrssaf::DemandePaiement:
        return ErreurService + statut + FinSecurite + QStringLiteral("une demande de paiement") + FinContact;
    case TOperationUrssaf::DemandesPaiementLot:
        return ErreurSecuriteLot + statut + FinSecurite + QStringLiteral("une demande de paiement") + FinContact;
    default:
        return ErreurService + statut + FinSecurite + QStringLiteral("une demande de suivi de vos demandes de paiement") + FinContact;
    }
}

bool EstRecherche(TOperationUrssaf Operation)
{
    return Operation == TOperationUrssaf::RechercheFacture || Operation == TOperationUrssaf::RecherchePeriode;
}

bool EstStatutClient(TOperationUrssaf Operation)
{
    return Operation == TOperationUrssaf::StatutClientListe || Operation == TOperationUrssaf::StatutClientDemarrage;
}

// Leaves by the exception Abort raises, so SuiteStatut needs no break after it and
// LireReponseUrssaf goes on only with a valid document.
[[noreturn]] void Refus(const QString& Message)
{
    MessageDlgErreur(Message);
    Abort();
}

} // namespace

TServiceUrssaf ServiceUrssaf()
{
    TServiceUrssaf service;
    service.Hote = HoteReglage(QStringLiteral("Installation/ServiceUrssaf"), QStringLiteral("https://api.urssaf.fr"));
    return service;
}

QString accestoken(const TServiceUrssaf& Service, const QString& client_id, const QString& client_secret)
{
    return DemanderJeton(
        Service, CheminJeton, client_id, client_secret, "grant_type=client_credentials&scope=homeplus.tiersprestations", EchecsUrssaf, JetonSansAcces);
}

TReponseHttp AppelUrssaf(const TServiceUrssaf& Service, TOperationUrssaf Operation, const QByteArray& Methode, const QByteArray& Chemin,
    const QString& Jeton, const QByteArray& Corps)
{
    TRequeteHttp requete;
    requete.Methode = Methode;
    requete.Adresse = Service.Hote + Chemin;
    // Searches and client status calls send the wider Accept header; the others ask for plain
    // JSON.
    const bool large = EstRecherche(Operation) || EstStatutClient(Operation);
    requete.Entetes = {{"Authorization", "Bearer " + Jeton.toUtf8()}, {"Content-Type", "application/json"},
        {"Accept", large ? AcceptLarge : QByteArray("application/json")}, {"Accept-Charset", AcceptCharset}};
    requete.Corps = Corps;
    return Envoyer(Service, requete);
}

// Returns only for 200, 400 and 500; any other status is told to the user and aborts, so callers
// handle just the values returned.
TSuiteUrssaf SuiteStatut(TOperationUrssaf Operation, const TReponseHttp& Reponse)
{
    switch (Reponse.Statut) {
    case 200:
        return TSuiteUrssaf::Lire;
    case 429:
        Refus(ErreurService + QStringLiteral("429 - trop de connexions, veuillez réessayer ultérieurement"));
    case 401:
    case 403:
    case 512:
        Refus(Securite(Operation, Reponse.Statut));
    case 400:
        // For a search, a 400 is told as a period without data, so Erreurs400 is returned only for
        // the other operations.
        if (EstRecherche(Operation))
            Refus(ErreurService + QStringLiteral("Aucunes données pour la période concenée, veuillez modifier les dates de sélection."));
        return TSuiteUrssaf::Erreurs400;
    case 500:
        // A client status call stops here with a general message; for the others the body may list
        // errors, and the caller goes on with Erreurs500.
        if (EstStatutClient(Operation))
            Refus(QStringLiteral("Le service API Urssaf indique une erreur technique."));
        return TSuiteUrssaf::Erreurs500;
    default:
        Refus(QStringLiteral("Le service API Urssaf a répondu : ") + QString::number(Reponse.Statut) + QLatin1Char(' ')
            + QString::fromUtf8(Reponse.TexteStatut));
    }
}

// The result is an array or an object, as the service sent it, so the caller must test which
// before reading it.
QJsonValue LireReponseUrssaf(const TReponseHttp& Reponse)
{
    QJsonParseError erreur;
    const QJsonDocument document = QJsonDocument::fromJson(Reponse.Corps, &erreur);
    if (erreur.error != QJsonParseError::NoError || document.isNull())
        Refus(UrssafIllisible);
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// The body is only checked for being JSON; what is shown is the Journal argument, so the caller
// must have filled the journal before this call. It returns normally whether the user looks or
// declines.
void ProposerErreurs(const TReponseHttp& Reponse, const QString& Journal, const QString& Titre)
{
    QJsonParseError erreur;
    const QJsonDocument document = QJsonDocument::fromJson(Reponse.Corps, &erreur);
    // Without a readable body there are no errors to show, so the question is not asked and the
    // caller simply goes on.
    if (erreur.error != QJsonParseError::NoError || document.isNull())
        return;
    // The slot must have been filled by RemplirFenetresComplement before this point.
    if (MessageDlgInfoAsk(QStringLiteral("Le service API Urssaf indique des erreurs, voulez-vous les visualiser")))
        FenetresComplement::AfficherJournal(Journal, Titre);
}
