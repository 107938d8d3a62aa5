#include "ClientHttp.h"

#include "AppSettings.h"

#include <QFile>

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <memory>
#include <mutex>

namespace {

struct TReception {
    TReponseHttp* reponse;
    qint64 tailleMax;
};

size_t RecevoirCorps(char* Donnees, size_t Taille, size_t Nombre, void* Contexte)
{
    auto* reception = static_cast<TReception*>(Contexte);
    const size_t octets = Taille * Nombre;
    if (reception->reponse->Corps.size() + qint64(octets) > reception->tailleMax)
        return 0; // libcurl stops with CURLE_WRITE_ERROR
    reception->reponse->Corps.append(Donnees, qsizetype(octets));
    return octets;
}

// The status line gives the status text; a later status line (after a 100 Continue) replaces it.
size_t RecevoirEntete(char* Donnees, size_t Taille, size_t Nombre, void* Contexte)
{
    auto* reponse = static_cast<TReponseHttp*>(Contexte);
    const QByteArray ligne = QByteArray(Donnees, qsizetype(Taille * Nombre)).trimmed();
    if (ligne.startsWith("HTTP/")) {
        const QList<QByteArray> morceaux = ligne.split(' ');
        reponse->TexteStatut = morceaux.size() > 2 ? ligne.mid(morceaux[0].size() + morceaux[1].size() + 2) : QByteArray();
    }
    return Taille * Nombre;
}

QByteArray Lire(const QString& Fichier)
{
    QFile fichier(Fichier);
    return !Fichier.isEmpty() && fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// The system's authorities and the extra ones of the setting, as one PEM bundle.
QByteArray Autorites()
{
    return Lire(QStringLiteral("/etc/ssl/certs/ca-certificates.crt")) + '\n'
        + Lire(OuvrirRegistre()->value(QStringLiteral("Installation/CertificatsApi")).toString());
}

using TMagasin = std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)>;

// The authorities of a bundle as OpenSSL holds them. Reading the system's hundred and more
// certificates is most of a call's time: the store is read again only when the bundle changes.
X509_STORE* Magasin(const QByteArray& Bundle)
{
    static std::mutex garde;
    static QByteArray lu;
    static TMagasin magasin(nullptr, &X509_STORE_free);
    const std::lock_guard<std::mutex> verrou(garde);
    if (!magasin || lu != Bundle) {
        TMagasin nouveau(X509_STORE_new(), &X509_STORE_free);
        std::unique_ptr<BIO, decltype(&BIO_free)> source(BIO_new_mem_buf(Bundle.constData(), int(Bundle.size())), &BIO_free);
        while (X509* certificat = PEM_read_bio_X509(source.get(), nullptr, nullptr, nullptr)) {
            X509_STORE_add_cert(nouveau.get(), certificat);
            X509_free(certificat);
        }
        magasin = std::move(nouveau);
        lu = Bundle;
    }
    X509_STORE_up_ref(magasin.get());
    return magasin.get();
}

// Each connection verifies against the store read once; the connection takes its own reference.
CURLcode PreparerTLS(CURL*, void* Contexte, void* Magasin_)
{
    SSL_CTX_set_cert_store(static_cast<SSL_CTX*>(Contexte), static_cast<X509_STORE*>(Magasin_));
    X509_STORE_up_ref(static_cast<X509_STORE*>(Magasin_));
    return CURLE_OK;
}

TEchecHttp Nature(CURLcode Code, CURL* Transfert)
{
    switch (Code) {
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        return TEchecHttp::Certificat;
    case CURLE_WRITE_ERROR:
        return TEchecHttp::TropVolumineuse;
    case CURLE_OPERATION_TIMEDOUT: {
        // A time-out before the connection is made is a server out of reach. A kept connection
        // was made by an earlier request: no new one counted, its connect time reads 0.
        curl_off_t connexion = 0;
        curl_easy_getinfo(Transfert, CURLINFO_APPCONNECT_TIME_T, &connexion);
        long nouvelles = 0;
        curl_easy_getinfo(Transfert, CURLINFO_NUM_CONNECTS, &nouvelles);
        return connexion > 0 || nouvelles == 0 ? TEchecHttp::Delai : TEchecHttp::Injoignable;
    }
    default:
        return TEchecHttp::Injoignable;
    }
}

} // namespace

TReponseHttp EnvoyerHttp(const TRequeteHttp& Requete)
{
    // One transfer per thread, its options reset at each request: it keeps its connections open
    // between requests to one server, which then pays the secured handshake once instead of at
    // each call.
    thread_local std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> transfert(curl_easy_init(), &curl_easy_cleanup);
    if (!transfert)
        throw EEchecHttp(TEchecHttp::Injoignable, "libcurl cannot start a transfer");
    CURL* t = transfert.get();
    curl_easy_reset(t);
    TReponseHttp reponse;
    TReception reception{&reponse, Requete.TailleMax};
    curl_easy_setopt(t, CURLOPT_URL, Requete.Adresse.constData());
    curl_easy_setopt(t, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(t, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(t, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(t, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(t, CURLOPT_SSL_VERIFYHOST, 2L);
    // No file of libcurl's own: the connection's store holds the authorities.
    const QByteArray autorites = Autorites();
    const TMagasin magasin(Magasin(autorites), &X509_STORE_free);
    // A kept connection was verified against the authorities of its time: other ones take a new one.
    thread_local QByteArray autoritesConnexions;
    if (autorites != autoritesConnexions) {
        curl_easy_setopt(t, CURLOPT_FRESH_CONNECT, 1L);
        autoritesConnexions = autorites;
    }
    curl_easy_setopt(t, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(t, CURLOPT_CAPATH, nullptr);
    // libcurl's own cache of the authorities would outlive a change of the bundle on a kept transfer.
    curl_easy_setopt(t, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    curl_easy_setopt(t, CURLOPT_SSL_CTX_FUNCTION, PreparerTLS);
    curl_easy_setopt(t, CURLOPT_SSL_CTX_DATA, magasin.get());
    curl_easy_setopt(t, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(t, CURLOPT_CONNECTTIMEOUT, Requete.DelaiConnexion);
    curl_easy_setopt(t, CURLOPT_TIMEOUT, Requete.DelaiReponse);
    curl_easy_setopt(t, CURLOPT_CUSTOMREQUEST, Requete.Methode.constData());
    if (Requete.Methode != "GET") {
        curl_easy_setopt(t, CURLOPT_POSTFIELDS, Requete.Corps.constData());
        curl_easy_setopt(t, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(Requete.Corps.size()));
    }
    const QByteArray utilisateur = Requete.Utilisateur.toUtf8();
    const QByteArray motDePasse = Requete.MotDePasse.toUtf8();
    if (!utilisateur.isEmpty()) {
        curl_easy_setopt(t, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(t, CURLOPT_USERNAME, utilisateur.constData());
        curl_easy_setopt(t, CURLOPT_PASSWORD, motDePasse.constData());
    }
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> entetes(nullptr, &curl_slist_free_all);
    // libcurl's own "Expect: 100-continue" would wait on servers that do not know it.
    QList<QPair<QByteArray, QByteArray>> lignes = Requete.Entetes;
    lignes << qMakePair(QByteArray("Expect"), QByteArray());
    for (const auto& [nom, valeur] : lignes) {
        const QByteArray ligne = valeur.isEmpty() ? nom + ':' : nom + ": " + valeur;
        entetes.reset(curl_slist_append(entetes.release(), ligne.constData()));
    }
    curl_easy_setopt(t, CURLOPT_HTTPHEADER, entetes.get());
    curl_easy_setopt(t, CURLOPT_WRITEFUNCTION, RecevoirCorps);
    curl_easy_setopt(t, CURLOPT_WRITEDATA, &reception);
    curl_easy_setopt(t, CURLOPT_HEADERFUNCTION, RecevoirEntete);
    curl_easy_setopt(t, CURLOPT_HEADERDATA, &reponse);
    const CURLcode code = curl_easy_perform(t);
    if (code != CURLE_OK)
        throw EEchecHttp(Nature(code, t), curl_easy_strerror(code));
    long statut = 0;
    curl_easy_getinfo(t, CURLINFO_RESPONSE_CODE, &statut);
    reponse.Statut = int(statut);
    return reponse;
}
