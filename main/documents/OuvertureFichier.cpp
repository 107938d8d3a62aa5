#include "OuvertureFichier.h"

#include "Messages.h"
#include "UClasses.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include <cerrno>
#include <unistd.h>

bool OuvrirFichier(const QString& Chemin)
{
    // The desktop tells no reason of its own: the file's access does, before it is handed over.
    errno = 0;
    if (::access(QFile::encodeName(Chemin).constData(), R_OK) == 0 && QDesktopServices::openUrl(QUrl::fromLocalFile(Chemin)))
        return true;
    MessageDlgErreur(QStringLiteral("Une erreur s'est produite à l'ouverture du fichier : \r\n") + MessageErreurSysteme()
        + QStringLiteral(" fichier : ") + QDir::toNativeSeparators(Chemin));
    return false;
}
