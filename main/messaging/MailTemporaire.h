#pragma once
// The temporary mail folder (CheminMailTemp, NomFichierMailUnique of the foundation): while a
// compose window is open, its attachments live there as files, under names of that folder alone.

#include "ServicesPrincipale.h"

#include <QString>

// The name of a received part as a file of that folder: the base name of its file name (never a
// folder), cut before its first "@"; else the letters, digits and dots of its content id; else
// "noname.dat".
QString NomPieceJointe(const QString& NomFichier, const QString& IdContenu);
