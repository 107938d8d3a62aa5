#pragma once
// The customer file: the customers of the list as it is filtered, one line each with its identity
// and its three addresses, then seven fields per contact, in Windows-1252 with CR LF line ends.

#include <QChar>
#include <QString>

class TMdClient;

// The value as a field of the file: a value holding the separator, a quote or a line break is put
// between quotes, its quotes doubled, so that a spreadsheet reads the line back whole.
QString ChampFichier(const QString& Valeur, QChar Separateur);

// Writes the title line and every row of the module's customer list into the file, created or
// emptied; the list keeps its current row. False, with the reason in Erreur, when the file could
// not be written.
bool EcrireFichierClients(TMdClient& Module, const QString& Fichier, QChar Separateur, QString& Erreur);
