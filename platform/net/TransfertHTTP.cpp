#include "TransfertHTTP.h"

#include "AppSettings.h"

#include <QUrl>

QByteArray AdresseTelechargement(const QString& Fichier)
{
    QString site
        = OuvrirRegistre()->value(QStringLiteral("Installation/SiteTelechargement"), QStringLiteral("https://www.ombrix.fr")).toString().trimmed();
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    QUrl adresse(site);
    adresse.setPath(adresse.path(QUrl::FullyDecoded) + QStringLiteral("/telecharger/") + Fichier, QUrl::DecodedMode);
    return adresse.toEncoded();
}

void PreparerTransfert(CURL* Transfert, const QByteArray& Adresse)
{
    curl_easy_setopt(Transfert, CURLOPT_URL, Adresse.constData());
    curl_easy_setopt(Transfert, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirection never leaves TLS once it is used.
    curl_easy_setopt(Transfert, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(Transfert, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(Transfert, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(Transfert, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(Transfert, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(Transfert, CURLOPT_NOSIGNAL, 1L);
}
