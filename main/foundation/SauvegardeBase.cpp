#include "SauvegardeBase.h"

#include "AppSettings.h"
#include "BDE32.h"
#include "IBBackupThread.h"
#include "IBRestoreThread.h"
#include "UClasses.h"
#include "UClassesParam.h"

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

TResultatRestauration RestaurerBaseProgramme(const QString& Fichier, const QString& TexteAttente)
{
    const TAttente attente(TexteAttente);
    TIBRestoreThread restauration;
    restauration.BackupFileName = Fichier;
    RechCheminBaseAlias(restauration.DatabasePath);
    restauration.UserName = UtilisateurBase();
    restauration.Password = MotDePasseBase();
    restauration.Resume();
    restauration.WaitUntilDone();
    if (restauration.Succeeded)
        return TResultatRestauration::Restauree;
    return restauration.BaseOccupee ? TResultatRestauration::BaseOccupee : TResultatRestauration::Echec;
}

void NettoyerTravauxInterrompus()
{
    QString base;
    RechCheminBaseAlias(base);
    NettoyerRestaurationInterrompue(base);
    NettoyerSauvegardesInterrompues(RechercherChemin(QStringLiteral("SV")));
    NettoyerSauvegardesInterrompues(DossierDonnees());
}
