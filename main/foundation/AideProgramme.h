#pragma once
// The help documents shipped beside the program, opened in the system's viewer.

#include <QString>

// Opens the file of the program's folder; an error box names it when it is missing.
void OuvrirAideProgramme(const QString& Fichier);
