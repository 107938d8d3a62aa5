/*
 * Each operation fills a worker object with the database path found from the alias and the account
 * of the connection, starts it with Resume, blocks in WaitUntilDone, and only then reads its
 * outcome. The wait window lives as long as the local TAttente object. The cleaning at start
 * resolves the same path and then sweeps two folders of backups.
 */
#include "SauvegardeBase.h"

#include "AppSettings.h"
#include "BDE32.h"
#include "FbServices.h"
#include "IBBackupThread.h"
#include "IBRestoreThread.h"
#include "UClasses.h"
#include "UClassesParam.h"

#include <algorithm>

QString PrefixeSauvegarde(const QString& CheminBase)
{
    // Both separators are searched, and with neither the -1 plus 1 starts at the first character.
    // A path "/srv/data/BASE.v2.fdb" gives "BASE-" followed by the version.
    const QString chemin = fb::serviceLocation(CheminBase).path;
    const qsizetype separateur = std::max(chemin.lastIndexOf(QLatin1Char('/')), chemin.lastIndexOf(QLatin1Char('\\')));
    return chemin.mid(separateur + 1).section(QLatin1Char('.'), 0, 0) + QLatin1Char('-') + VersionProgramme;
}

QString SauvegarderBaseProgramme(const QString& Dossier, const QString& TexteAttente)
{
    const TAttente attente(TexteAttente);
    TIBBackupThread sauvegarde;
    sauvegarde.BackupFolder = Dossier;
    RechCheminBaseAlias(sauvegarde.DatabasePath);
    sauvegarde.UserName = UtilisateurBase();
    sauvegarde.Password = MotDePasseBase();
    sauvegarde.Prefixe = PrefixeSauvegarde(sauvegarde.DatabasePath);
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
    // The busy flag is read only after a failure, to tell a refusal from an ordinary error.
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
