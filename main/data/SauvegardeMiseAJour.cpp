#include "SauvegardeMiseAJour.h"

#include "AppSettings.h"
#include "BDE32.h"
#include "IBBackupThread.h"
#include "IBRestoreThread.h"
#include "MBaseFactDev.h"
#include "UClasses.h"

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
    bool reussie = false;
    {
        const TAttente attente(QStringLiteral("Etape 1 avant téléchargement...."));
        TIBBackupThread sauvegarde;
        sauvegarde.InitDefaults();
        sauvegarde.BackupFolder = dossier;
        RechCheminBaseAlias(sauvegarde.DatabasePath);
        sauvegarde.UserName = UtilisateurBase();
        sauvegarde.Password = MotDePasseBase();
        sauvegarde.Resume();
        sauvegarde.WaitUntilDone();
        reussie = sauvegarde.Succeeded;
        if (reussie)
            NomFichier = sauvegarde.BackupFileName;
    }
    FermerConnexion();
    return reussie;
}

bool RestaurerAvantMiseAJour(const QString& NomFichier)
{
    FermerConnexion();
    const TAttente attente(QStringLiteral("Etape 2 avant téléchargement...."));
    TIBRestoreThread restauration;
    restauration.InitDefaults();
    restauration.BackupFileName = QDir(DossierDonnees()).filePath(NomFichier);
    RechCheminBaseAlias(restauration.DatabasePath);
    restauration.UserName = UtilisateurBase();
    restauration.Password = MotDePasseBase();
    restauration.Resume();
    restauration.WaitUntilDone();
    return restauration.Succeeded;
}
