#include "TransfertHTTP.h"

#include "AppSettings.h"

#include <QFile>
#include <QUrl>

#include <algorithm>

namespace {

bool AdresseLocale(const QByteArray& Adresse)
{
    const QString hote = QUrl::fromEncoded(Adresse).host();
    return hote == QLatin1String("127.0.0.1") || hote.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

QByteArray AdresseSurSite(QString Site, const QString& Chemin)
{
    Site = Site.trimmed();
    while (Site.endsWith(QLatin1Char('/')))
        Site.chop(1);
    QUrl adresse(Site);
    adresse.setPath(adresse.path(QUrl::FullyDecoded) + Chemin, QUrl::DecodedMode);
    return adresse.toEncoded();
}

} // namespace

QByteArray AdresseTelechargement(const QString& Fichier)
{
    return AdresseSurSite(
        OuvrirRegistre()->value(QStringLiteral("Installation/SiteTelechargement"), QStringLiteral("https://www.ombrix.fr")).toString(),
        QStringLiteral("/telecharger/") + Fichier);
}

QByteArray AdresseAttestation(const QString& Site, const QString& Fichier)
{
    return AdresseSurSite(Site, QStringLiteral("/sites/default/files/") + Fichier);
}

long DelaiReseau()
{
    return std::max(1, OuvrirRegistre()->value(QStringLiteral("Installation/DelaiReseau"), 10).toInt());
}

void PreparerTransfert(CURL* Transfert, const QByteArray& Adresse)
{
    curl_easy_setopt(Transfert, CURLOPT_URL, Adresse.constData());
    // Plain http only to this machine (a local test site); anything on the network is TLS.
    curl_easy_setopt(Transfert, CURLOPT_PROTOCOLS_STR, AdresseLocale(Adresse) ? "http,https" : "https");
    // A redirection never leaves TLS once it is used.
    curl_easy_setopt(Transfert, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(Transfert, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(Transfert, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(Transfert, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(Transfert, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(Transfert, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(Transfert, CURLOPT_CONNECTTIMEOUT, DelaiReseau());
    // The system's folder of authorities stays trusted beside this file.
    const QString autorites = OuvrirRegistre()->value(QStringLiteral("Installation/AutoritesSupplementaires")).toString();
    if (!autorites.isEmpty())
        curl_easy_setopt(Transfert, CURLOPT_CAINFO, QFile::encodeName(autorites).constData());
}

namespace {

// A version file is two short lines: anything much larger is not one.
constexpr curl_off_t TailleMaximale = 64 * 1024;

// The length announced by the server is not enough: a chunked answer announces none.
size_t EcrirePetitFichier(char* donnees, size_t taille, size_t nombre, void* destination)
{
    auto* fichier = static_cast<QIODevice*>(destination);
    const qint64 octets = qint64(taille * nombre);
    if (fichier->pos() + octets > TailleMaximale)
        return 0;
    return fichier->write(donnees, octets) == octets ? size_t(octets) : 0;
}

} // namespace

bool TelechargerPetitFichier(const QByteArray& Adresse, QIODevice& Fichier)
{
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
    PreparerTransfert(curl, Adresse);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, TailleMaximale);
    // The start-up waits on this check: a slow server must not hold it longer than a silent one.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, DelaiReseau());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &EcrirePetitFichier);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &Fichier);
    const CURLcode resultat = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return resultat == CURLE_OK;
}
