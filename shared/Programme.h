#pragma once
// Both programs build the shared units; the main program's copies differ in a few points.

#include <QString>

enum class Programme {
    Principal, // the main program
    Complement, // the add-on
};

// The version text that the add-on's backups carry in their SAUVEGARDE rows.
inline const QString VersionSauvegardeComplement = QStringLiteral("BRIO-TVA-2024-Update-3.08");
