#include "brenvo_tva.h"

#include "AppSettings.h"

#include <QSaveFile>

#include <curl/curl.h>

namespace {

// A version file is two short lines: anything much larger is not one.
constexpr curl_off_t TailleMaximale = 64 * 1024;

QByteArray AdresseFichierVersion()
{
    QString site = OuvrirRegistre()->value(QStringLiteral("Installation/SiteTelechargement"), QStringLiteral("https://www.ombrix.fr")).toString().trimmed();
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return (site + QStringLiteral("/telecharger/version-app-2.txt")).toUtf8();
}

size_t Ecrire(char* donnees, size_t taille, size_t nombre, void* fichier)
{
    const qint64 octets = qint64(taille * nombre);
    return static_cast<QSaveFile*>(fichier)->write(donnees, octets) == octets ? size_t(octets) : 0;
}

bool Telecharger(const QByteArray& adresse, QSaveFile& fichier)
{
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
    curl_easy_setopt(curl, CURLOPT_URL, adresse.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirection never leaves TLS once it is used.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, TailleMaximale);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Ecrire);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &fichier);
    const CURLcode resultat = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return resultat == CURLE_OK;
}

} // namespace

bool DownLoadHTTPS()
{
    try {
        QSaveFile fichier(DossierDonnees() + QStringLiteral("version-app-2.txt"));
        if (!fichier.open(QIODevice::WriteOnly))
            return false;
        if (!Telecharger(AdresseFichierVersion(), fichier)) {
            fichier.cancelWriting();
            return false;
        }
        return fichier.commit();
    } catch (...) {
        // Nothing may cross the C boundary of the library.
        return false;
    }
}
