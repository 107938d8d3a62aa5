#pragma once
// The frame of every call to the URSSAF service-provider API: the access token, the authorised
// requests, what each HTTP status of an answer does, and the reading of an answer. The API host
// is the setting "Installation/ServiceUrssaf" (https://api.urssaf.fr by default). A failed line,
// an answer that is not the JSON expected or a status the service does not document is told in
// French and ends the operation with a silent abort, before anything is written. Neither the
// client's secret nor a token reaches a message.

#include "AppelService.h"

#include <QJsonValue>
#include <QString>

inline const QString UrssafInjoignable = QStringLiteral("Le service API Urssaf est injoignable, veuillez vérifier votre connexion internet");
inline const QString UrssafSansReponse = QStringLiteral("Le service API Urssaf n'a pas répondu, veuillez réessayer ultérieurement");
inline const QString UrssafCertificat = QStringLiteral("Le certificat du service API Urssaf n'a pas pu être vérifié");
inline const QString UrssafIllisible = QStringLiteral("La réponse du service API Urssaf est illisible");
inline const QString JetonSansAcces
    = QStringLiteral("Erreur : Connexion impossible à l'API Tiers de prestation, veuillez vérifier votre connexion internet");

inline const QByteArray CheminJeton = "/api/oauth/v1/token";
inline const QByteArray CheminInscription = "/atp/v1/tiersPrestations/particulier";
inline const QByteArray CheminStatutClient = "/atp/v1/tiersPrestations/particulier?idClient=";
inline const QByteArray CheminDemandePaiement = "/atp/v1/tiersPrestations/demandePaiement";
inline const QByteArray CheminRecherche = "/atp/v1/tiersPrestations/demandePaiement/rechercher";

// The operations, each with its own line of the status table.
enum class TOperationUrssaf {
    Inscription,
    DemandePaiement,
    DemandesPaiementLot,
    StatutClientListe,
    StatutClientDemarrage,
    RechercheFacture,
    RecherchePeriode,
};

// What the operation does next with an answer whose status it knows.
enum class TSuiteUrssaf {
    Lire, // 200: the operation's reader
    Erreurs400, // the operation's own handling of a 400
    Erreurs500, // the operation's own handling of a 500
};

using TServiceUrssaf = TServiceWeb;

// The service the settings name.
TServiceUrssaf ServiceUrssaf();

// The access token for these credentials, or a text beginning with "Erreur" when the service
// refuses them. A failed line is told and aborts.
QString accestoken(const TServiceUrssaf& Service, const QString& client_id, const QString& client_secret);

// An authorised call: the bearer token, JSON in, the Accept header of the operation. A failed
// line is told and aborts; every status comes back.
TReponseHttp AppelUrssaf(const TServiceUrssaf& Service, TOperationUrssaf Operation, const QByteArray& Methode, const QByteArray& Chemin,
    const QString& Jeton, const QByteArray& Corps = QByteArray());

// Tells what the status means for the operation and aborts where it must (429, 401, 403, 512,
// a 400 or 500 the operation does not read, any status outside the table).
TSuiteUrssaf SuiteStatut(TOperationUrssaf Operation, const TReponseHttp& Reponse);

inline const QString TitreErreursInscription = QStringLiteral("Erreur(s) rencontrée(s) lors de l'inscription de votre client");
inline const QString TitreErreursDemande = QStringLiteral("Erreur(s) rencontrée(s) lors de la transmission de votre demande de paiement");
inline const QString TitreErreursRecherche = QStringLiteral("Erreur(s) rencontrée(s) lors de l'obtention du statut des demandes de paiement");

// When the answer carries JSON: asks whether to see the errors and, on yes, shows the operation's
// log under its title. Nothing for an answer without JSON.
void ProposerErreurs(const TReponseHttp& Reponse, const QString& Journal, const QString& Titre);

// The JSON value of an answer's body, an object or an array; anything else is told and aborts.
QJsonValue LireReponseUrssaf(const TReponseHttp& Reponse);
