#pragma once
// The two steps before an update: a whole backup of the database into the data folder, then that
// backup restored in place of the database, so that the installer finds a freshly rebuilt file.
// Each shows its wait window with the hourglass while the engine works; neither shows a message.

#include <QString>

// Backs the database up into the data folder. True, with the backup's file name (no folder), when
// the backup was written; false with an empty name otherwise. The connection of the base data
// module MdBaseFactDev is closed afterwards in both cases.
bool SauvegarderAvantMiseAJour(QString& NomFichier);

// Puts the backup of that name of the data folder in place of the database; true when it did.
// The database is rebuilt beside the live file and only then takes its place, so a failure leaves
// it as it was. The connection of the base data module is closed first and stays closed.
bool RestaurerAvantMiseAJour(const QString& NomFichier);
