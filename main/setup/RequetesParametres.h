#pragma once
// What the settings data modules and the address completion share about the settings tables.

#include "QrSigma.h"

#include <QStringList>

// The columns written of the three keyless settings tables: their one row is found by every old
// value, NULLs matching NULLs.
const QStringList& ColonnesParamMEP();
const QStringList& ColonnesParamTailleLogo();
const QStringList& ColonnesParamScan();

// The postcode and town searches of the address completion: the rows whose postcode, or town,
// begins with the typed text in upper case, the text bound as a value. The number of rows found.
int RechercherParCodePostal(TSQuery& Requete, const QString& Texte);
int RechercherParVille(TSQuery& Requete, const QString& Texte);
