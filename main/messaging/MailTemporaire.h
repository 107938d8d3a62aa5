#pragma once
// The temporary mail folder: while a compose window is open, its attachments live there as files.

#include <QString>

// The user's temporary folder followed by "MailBrenvo/", created at every call.
QString CheminMailTemp();
// Nom itself when the folder holds no file of that name; otherwise the name with " (n)" made of
// the first free n from 1, before the extension: "x.pdf", "x(1).pdf", "x(2).pdf".
QString NomFichierMailUnique(const QString& Nom);
// The name of a received part as a file of that folder: the base name of its file name (never a
// folder), cut before its first "@"; else the letters, digits and dots of its content id; else
// "noname.dat".
QString NomPieceJointe(const QString& NomFichier, const QString& IdContenu);
