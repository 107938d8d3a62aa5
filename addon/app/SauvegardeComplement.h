#pragma once
// The add-on's backup of the database when its main window closes: the connection closed, the
// engine's backup written under a working name and renamed at its end, then the connection back
// and the backup recorded (a SAUVEGARDE row the main program's restore accepts, and the date of
// the last backup) in one transaction. Every outcome is told to the user.

#include <QString>

namespace Complement {

class TMdBaseFactDev;

// The name of the add-on's backups before their moment.
inline const QString PrefixeSauvegardeComplement = QStringLiteral("RAVOZEZU-DOZ-2024-Update-3.08");

// The maker's support address, a setting of the installation.
QString AdresseSupportComplement();

// Backs the database of the module up into Dossier; the backup's file name (no folder) when it
// was written and recorded, empty otherwise. A missing folder is told and nothing is written.
QString SauvegarderComplement(TMdBaseFactDev& Module, const QString& Dossier);

} // namespace Complement
