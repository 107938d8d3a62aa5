#include "brenvo_tva.h"

#include "AppSettings.h"
#include "TransfertHTTP.h"

#include <QSaveFile>

namespace {

// A version file is two short lines: anything much larger is not one.
constexpr curl_off_t TailleMaximale = 64 * 1024;

// The length announced by the server is not enough: a chunked answer announces none.
size_t Ecrire(char* donnees, size_t taille, size_t nombre, void* destination)
{
    auto* fichier = static_cast<QSaveFile*>(destination);
    const qint64 octets = qint64(taille * nombre);
    if (fichier->pos() + octets > TailleMaximale)
        return 0;
    return fichier->write(donnees, octets) == octets ? size_t(octets) : 0;
}

bool Telecharger(const QByteArray& adresse, QSaveFile& fichier)
{
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
    PreparerTransfert(curl, adresse);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, TailleMaximale);
    // The start-up waits on this check: a slow server must not hold it longer than a silent one.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, DelaiReseau());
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
        if (!Telecharger(AdresseTelechargement(QStringLiteral("version-app-2.txt")), fichier)) {
            fichier.cancelWriting();
            return false;
        }
        return fichier.commit();
    } catch (...) {
        // Nothing may cross the C boundary of the library.
        return false;
    }
}
