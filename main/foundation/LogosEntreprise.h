#pragma once
// Where the settings write the logos, and where the printed documents read them: the data folder,
// "logo.jpg" for the company, "logo_" and the trade name reduced to a plain file name for an
// entity, so that no name can reach another folder.

#include <QString>

QString FichierLogoEntreprise();
QString FichierLogoEntite(const QString& Raisoc);
