#include "SauvegardeMiseAJour.h"

#include "AppSettings.h"
#include "MBaseFactDev.h"
#include "SauvegardeBase.h"

#include <QDir>
#include <QFileInfo>

namespace {

void FermerConnexion()
{
    if (MdBaseFactDev)
        MdBaseFactDev->VaDovuzADO.Close();
}

} // namespace

bool SauvegarderAvantMiseAJour(QString& NomFichier)
{
    NomFichier.clear();
    const QString dossier = DossierDonnees();
    // Without the data folder the backup would land where the restore never looks.
    if (!QFileInfo(dossier).isDir()) {
        FermerConnexion();
        return false;
    }
    NomFichier = SauvegarderBaseProgramme(dossier, QStringLiteral("Etape 1 avant téléchargement...."));
    FermerConnexion();
    return !NomFichier.isEmpty();
}

bool RestaurerAvantMiseAJour(const QString& NomFichier)
{
    FermerConnexion();
    return RestaurerBaseProgramme(QDir(DossierDonnees()).filePath(NomFichier), QStringLiteral("Etape 2 avant téléchargement...."))
        == TResultatRestauration::Restauree;
}
