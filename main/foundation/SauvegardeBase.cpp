#include "SauvegardeBase.h"

#include "BDE32.h"
#include "IBBackupThread.h"
#include "IBRestoreThread.h"
#include "UClasses.h"

QString SauvegarderBaseProgramme(const QString& Dossier, const QString& TexteAttente)
{
    const TAttente attente(TexteAttente);
    TIBBackupThread sauvegarde;
    sauvegarde.BackupFolder = Dossier;
    RechCheminBaseAlias(sauvegarde.DatabasePath);
    sauvegarde.UserName = UtilisateurBase();
    sauvegarde.Password = MotDePasseBase();
    sauvegarde.Resume();
    sauvegarde.WaitUntilDone();
    return sauvegarde.Succeeded ? sauvegarde.BackupFileName : QString();
}

bool RestaurerBaseProgramme(const QString& Fichier, const QString& TexteAttente)
{
    const TAttente attente(TexteAttente);
    TIBRestoreThread restauration;
    restauration.BackupFileName = Fichier;
    RechCheminBaseAlias(restauration.DatabasePath);
    restauration.UserName = UtilisateurBase();
    restauration.Password = MotDePasseBase();
    restauration.Resume();
    restauration.WaitUntilDone();
    return restauration.Succeeded;
}
