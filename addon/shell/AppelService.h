#pragma once
// One HTTPS call to a web service of the add-on (URSSAF, INSEE) with its limits, where each
// failure of the line is told in the service's own words and ends the operation with a silent
// abort. Every status comes back to the caller.

#include "ClientHttp.h"

#include <QString>

// The Accept headers of the token requests, which both services take as they are.
inline const QByteArray AcceptLarge = "application/json, text/plain; q=0.9, text/html;q=0.8,";
inline const QByteArray AcceptCharset = "utf-8, *;q=0.8";

// What the user reads when the line fails, in the words of the service called.
struct TEchecsService {
    QString Injoignable;
    QString SansReponse;
    QString Certificat;
    QString Illisible; // also an answer too large to be read
};

// A service's address and the limits of its calls (10 s to connect, 60 s for an answer, 16 MB).
struct TServiceWeb {
    QByteArray Hote;
    long DelaiConnexion = 10;
    long DelaiReponse = 60;
    qint64 TailleMax = 16 * 1024 * 1024;
};

// The host of an installation setting, without the slashes that end it.
QByteArray HoteReglage(const QString& Reglage, const QString& Defaut);

TReponseHttp EnvoyerService(const TServiceWeb& Service, TRequeteHttp Requete, const TEchecsService& Echecs);

// The access token of a client-credentials grant: POST of the form to Chemin with the account as
// HTTP Basic credentials. Status 200 gives "access_token", or SansAcces when the answer has none;
// any other status "Erreur code : " with the status and its text. A failed line is told and aborts.
QString DemanderJeton(const TServiceWeb& Service, const QByteArray& Chemin, const QString& Utilisateur, const QString& MotDePasse,
    const QByteArray& Formulaire, const TEchecsService& Echecs, const QString& SansAcces);
