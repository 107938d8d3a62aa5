/*
 * Downloads the version file through QSaveFile, which writes to a temporary file and replaces the
 * old one only at commit().
 */
#include "brenvo_tva.h"

#include "AppSettings.h"
#include "TransfertHTTP.h"

#include <QSaveFile>

bool DownLoadHTTPS()
{
    try {
        QSaveFile fichier(DossierDonnees() + QStringLiteral("version-app-2.txt"));
        if (!fichier.open(QIODevice::WriteOnly))
            return false;
        if (!TelechargerPetitFichier(AdresseTelechargement(QStringLiteral("version-app-2.txt")), fichier)) {
            // Without this, commit() could put a partial download in place.
            fichier.cancelWriting();
            return false;
        }
        return fichier.commit();
    } catch (...) {
        // Nothing may cross the C boundary of the library.
        return false;
    }
}
