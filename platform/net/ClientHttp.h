#pragma once
// One HTTPS request and its whole answer, for the web services the programs call: TLS 1.2 or
// later, the server's certificate verified against the system's store and the extra authorities
// of the setting "Installation/CertificatsApi" (a PEM file), never skipped; HTTP/1.1, so that the
// answer keeps its status text. Every status is an answer; only the transport fails.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <stdexcept>

struct TRequeteHttp {
    QByteArray Methode = "GET";
    QByteArray Adresse; // encoded, https only
    QList<QPair<QByteArray, QByteArray>> Entetes;
    QByteArray Corps;
    // HTTP Basic authentication when Utilisateur is not empty.
    QString Utilisateur;
    QString MotDePasse;
    long DelaiConnexion = 10; // seconds to connect, TLS included
    long DelaiReponse = 60; // seconds for the whole answer
    qint64 TailleMax = 16 * 1024 * 1024; // bytes of body at most
};

struct TReponseHttp {
    int Statut = 0;
    QByteArray TexteStatut; // "Unauthorized" of "HTTP/1.1 401 Unauthorized"
    QByteArray Corps;
};

enum class TEchecHttp {
    Injoignable, // no connection, a name that does not resolve, a line cut
    Delai, // connected, but the answer did not come in time
    Certificat, // the secured connection could not be verified
    TropVolumineuse, // the body passed TailleMax
};

// What went wrong on the line; the text is libcurl's, without the request's credentials.
class EEchecHttp : public std::runtime_error {
public:
    EEchecHttp(TEchecHttp Nature, const std::string& Texte)
        : std::runtime_error(Texte)
        , nature(Nature)
    {
    }
    TEchecHttp nature;
};

// Sends the request and waits for its answer. Throws EEchecHttp.
TReponseHttp EnvoyerHttp(const TRequeteHttp& Requete);
