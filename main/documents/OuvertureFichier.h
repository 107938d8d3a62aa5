#pragma once
// A file of the disk opened with the program the desktop gives its kind.

#include <QString>

// False, after the error box with the system's reason and the path, when it cannot be opened.
bool OuvrirFichier(const QString& Chemin);
