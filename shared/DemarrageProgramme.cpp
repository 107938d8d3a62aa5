/*
 * Turns exceptions raised during the start into a message box and a result the caller can test, so
 * the caller has to stop when the engine folder could not be prepared.
 */
#include "DemarrageProgramme.h"

#include "AppSettings.h"
#include "DbError.h"
#include "FbClient.h"
#include "Messages.h"

#include <QDir>

bool PreparerMoteurBase()
{
    // The folder name is appended as is, so DossierDonnees() has to end with a separator.
    const QString dossier = DossierDonnees() + QStringLiteral("firebird");
    try {
        fb::prepareEnvironment(dossier);
        return true;
    } catch (const std::exception& e) {
        qWarning("Dossier du moteur non préparé : %s", e.what());
        MessageDlgErreur(QStringLiteral("Le dossier du moteur de base de données %1 n'a pas pu être préparé : vérifiez que vous pouvez écrire "
                                        "dans ce dossier, puis relancez l'application.")
                .arg(QDir::toNativeSeparators(dossier)));
        return false;
    }
}

int DemarrageGarde(const QString& TexteErreur, const std::function<int()>& Demarrage)
{
    try {
        // The EAbort handler comes before the general one, so a silent abort does not bring up a
        // second box.
        return Demarrage();
    } catch (const EAbort&) {
        return 1; // its box was shown where it was raised
    } catch (const std::exception& e) {
        qWarning("Démarrage interrompu : %s", e.what());
        MessageDlgErreur(TexteErreur);
        return 1;
    }
}
