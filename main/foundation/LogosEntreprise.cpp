/*
 * Builds the paths of the company and entity logos under DossierDonnees(), without checking that
 * the files exist.
 */
#include "LogosEntreprise.h"

#include "AppSettings.h"
#include "ServicesPrincipale.h"

QString FichierLogoEntreprise()
{
    return DossierDonnees() + QStringLiteral("logo.jpg");
}

QString FichierLogoEntite(const QString& Raisoc)
{
    return DossierDonnees() + QStringLiteral("logo_") + NomFichierSur(Raisoc) + QStringLiteral(".jpg");
}
